# Sounds: builds the synthesiser in tools/synth and runs it once to write every clip to
# ${GRILLORY_ASSET_DIR}/sounds/<name>.wav. Included by Assets.cmake in its own scope.
file(GLOB GRILLORY_SYNTH_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/synth/*.cpp)
add_executable(grillory_synth ${GRILLORY_SYNTH_SOURCES})
# Synthesis is per-sample arithmetic: optimised even in Debug, it keeps the build fast.
target_compile_options(grillory_synth PRIVATE -O2)

set(GRILLORY_SOUND_NAMES button_click eating level_fail celebration)
foreach(n RANGE 1 12)
  list(APPEND GRILLORY_SOUND_NAMES item_${n})
endforeach()
foreach(n RANGE 13 18)
  list(APPEND GRILLORY_SOUND_NAMES adon_${n})
endforeach()
list(APPEND GRILLORY_SOUND_NAMES coins trash wrong_option timeout target_done running_out_of_time
  score score_count warning salt_pour blender menu_music game_music end_music)

set(GRILLORY_SOUND_FILES)
foreach(name ${GRILLORY_SOUND_NAMES})
  list(APPEND GRILLORY_SOUND_FILES ${GRILLORY_ASSET_DIR}/sounds/${name}.wav)
endforeach()
add_custom_command(OUTPUT ${GRILLORY_SOUND_FILES}
  COMMAND grillory_synth ${GRILLORY_ASSET_DIR}/sounds
  DEPENDS grillory_synth
  COMMENT "Synthesising sounds and music"
  VERBATIM)
list(APPEND GRILLORY_ASSET_OUTPUTS ${GRILLORY_SOUND_FILES})
