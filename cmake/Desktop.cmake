# The files that make the installed program part of a Linux desktop, each installed where the
# XDG conventions put it under the prefix: the menu entry (share/applications), the icon in
# the hicolor theme at the usual sizes (share/icons), the AppStream metadata (share/metainfo),
# the manual page (share/man/man6) and the bash completion (share/bash-completion). The icon
# is the game's own art (assets/art/icon.svg), rasterised here; the program's window uses the
# 256-pixel copy the art build puts in the assets (icon.png).
set(GRILLORY_APP_ID com.wexlygames.grillory)
set(GRILLORY_WEBSITE "https://www.wexlygames.com/grillory" CACHE STRING
  "The game's web page, named in its AppStream metadata (its screenshots are published under it)")
set(desktop_dir ${CMAKE_BINARY_DIR}/desktop)
set(desktop_outputs)

foreach(size 16 22 24 32 48 64 128 256 512)
  set(png ${desktop_dir}/icons/hicolor/${size}x${size}/apps/${GRILLORY_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${desktop_dir}/icons/hicolor/${size}x${size}/apps
    COMMAND ${GRILLORY_RSVG_CONVERT} --format=png --width=${size} --height=${size} --output=${png}
      ${PROJECT_SOURCE_DIR}/assets/art/icon.svg
    DEPENDS ${PROJECT_SOURCE_DIR}/assets/art/icon.svg ${GRILLORY_ART_FILES}
    VERBATIM)
  list(APPEND desktop_outputs ${png})
endforeach()

set(man ${desktop_dir}/grillory.6.gz)
add_custom_command(OUTPUT ${man}
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/grillory.6 > ${man}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/grillory.6)
list(APPEND desktop_outputs ${man})
configure_file(${PROJECT_SOURCE_DIR}/packaging/${GRILLORY_APP_ID}.metainfo.xml.in
  ${desktop_dir}/${GRILLORY_APP_ID}.metainfo.xml @ONLY)
add_custom_target(grillory_desktop_files ALL DEPENDS ${desktop_outputs})

install(FILES ${PROJECT_SOURCE_DIR}/packaging/${GRILLORY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_dir}/${GRILLORY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${desktop_dir}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/grillory.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
  RENAME grillory)
