# bash completion of the grillory program: its options, the scene names of its assets
# (installed beside it in ../share/grillory, or in a build folder's assets/) and the keys of
# `grillory prefs set` (asked of the program itself).

_grillory_scenes() {
  local program dir
  program=$(command -v "$1" 2>/dev/null) || return
  program=$(readlink -f "$program")
  for dir in "${program%/*}/../share/grillory/scenes" "${program%/*}/assets/scenes"; do
    if [[ -d $dir ]]; then
      local file
      for file in "$dir"/*.json; do
        file=${file##*/}
        printf '%s\n' "${file%.json}"
      done
      return
    fi
  done
}

_grillory() {
  local cur prev words cword
  _init_completion || return
  local options="--scene --data-dir --assets --set --verbose --headless --size --fps --seed --script --frames --help --version"
  local i verb=""
  for ((i = 1; i < cword; i++)); do
    if [[ ${words[i]} == prefs ]]; then
      verb=${words[i + 1]:-}
      if ((cword == i + 1)); then
        mapfile -t COMPREPLY < <(compgen -W "list get set reset keys" -- "$cur")
      elif ((cword == i + 2)) && [[ $verb == get || $verb == set ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$("${words[0]}" prefs keys 2>/dev/null)" -- "$cur")
      fi
      return
    fi
  done
  case $prev in
    --scene)
      mapfile -t COMPREPLY < <(compgen -W "$(_grillory_scenes "${words[0]}")" -- "$cur")
      return ;;
    --data-dir | --assets)
      _filedir -d
      return ;;
    --script)
      _filedir
      return ;;
    --size | --fps | --seed | --frames | --set)
      return ;;
  esac
  mapfile -t COMPREPLY < <(compgen -W "$options prefs" -- "$cur")
}
complete -F _grillory grillory
