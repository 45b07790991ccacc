#!/usr/bin/env bash
# The installed tree as a Linux desktop sees it: `cmake --install` of a build into a scratch
# prefix puts each file where the XDG conventions say; the menu entry and the AppStream
# metadata pass their validators; the icons have their sizes; the manual page renders without
# warnings; and the bash completion completes options, scene names and preference keys.
#
#   tests/packaging/desktop-files.sh BUILD_DIR SCRATCH
set -euo pipefail
build=$1 scratch=$2
prefix=$scratch/prefix
rm -rf "$scratch"
fail() { echo "desktop files: $*" >&2; exit 1; }
cmake --install "$build" --prefix "$prefix" >/dev/null

id=com.wexlygames.grillory
for file in bin/grillory share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/man/man6/grillory.6.gz share/bash-completion/completions/grillory \
  share/doc/grillory/LICENSE share/doc/grillory/THIRD-PARTY-NOTICES.md share/grillory/fonts/LICENSE-Quicksand.txt; do
  [[ -f $prefix/$file ]] || fail "the installed tree has no $file"
done

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate refused the menu entry"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "appstreamcli refused the metainfo"
grep -q "^Icon=$id$" "$prefix/share/applications/$id.desktop" || fail "the menu entry names another icon"

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 16 22 24 32 48 64 128 256 512; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [[ -f $png ]] || fail "no ${size}x${size} icon"
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [[ "$width $height" == "$size $size" ]] || fail "the ${size}x${size} icon is ${width}x${height}"
done

warnings=$(MANROFFSEQ='' MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/grillory.6.gz" 2>&1 >/dev/null)
[[ -z $warnings ]] || fail "the manual page has warnings: $warnings"

# Completion as bash does it: the words so far, then what the function offers.
completes() { # EXPECTED WORD... (the last word is the one being completed)
  local expected=$1
  shift
  local offered
  offered=$(PATH="$prefix/bin:$PATH" bash -c '
    source /usr/share/bash-completion/bash_completion
    source "$0"
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
    _grillory grillory "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}"' "$prefix/share/bash-completion/completions/grillory" "$@")
  grep -qx -- "$expected" <<<"$offered" || fail "completing '$*' offered no '$expected' but: $(echo $offered)"
}
completes --version grillory --ver
completes --headless grillory --head
completes prefs grillory pr
completes game grillory --scene ""
completes eating grillory --headless --scene ea
completes reset grillory prefs re
completes TotalDaysCount grillory prefs set Tot
completes 10_grillory_item grillory --data-dir d prefs get 10
rm -rf "$scratch"
