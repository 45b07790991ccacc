#!/usr/bin/env bash
# The Debian package of a build (tools/make-deb.sh): what it holds, that it depends on runtime
# libraries only, that lintian finds no error in it, and that the program plays headless from
# its installed place once the package is unpacked.
#
#   tests/packaging/deb.sh SOURCE_DIR BUILD_DIR SCRATCH
set -euo pipefail
source_dir=$1 build=$2 scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch"
fail() { echo "deb: $*" >&2; exit 1; }
deb=$("$source_dir/tools/make-deb.sh" "$build" "$scratch")
[[ -f $deb && $(basename "$deb") == grillory_*_*.deb ]] || fail "no package was written ($deb)"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
id=com.wexlygames.grillory
for file in ./usr/games/grillory ./usr/share/grillory/scenes/game.json ./usr/share/grillory/fonts/ui.ttf \
  ./usr/share/grillory/fonts/LICENSE-Quicksand.txt ./usr/share/applications/$id.desktop \
  ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/256x256/apps/$id.png \
  ./usr/share/man/man6/grillory.6.gz ./usr/share/bash-completion/completions/grillory \
  ./usr/share/doc/grillory/copyright ./usr/share/doc/grillory/changelog.gz \
  ./usr/share/doc/grillory/THIRD-PARTY-NOTICES.md; do
  grep -qx -- "$file" <<<"$contents" || fail "the package holds no $file"
done
if grep -v '^\./usr/' <<<"$contents" | grep -qv '^\./$'; then fail "the package installs outside /usr"; fi

# Runtime libraries only: no headers, compilers or build tools.
depends=$(dpkg-deb -f "$deb" Depends)
IFS=, read -ra packages <<<"$depends"
names=" "
for entry in "${packages[@]}"; do
  name=$(awk '{print $1}' <<<"$entry")
  [[ $name == lib* && $name != *-dev ]] || fail "the package depends on $name, no runtime library ($depends)"
  names+="$name "
done
for needed in libc6 libstdc++6 libsdl2-2.0-0 libsqlite3-0 libstb0 libcurl3-gnutls libpugixml1v5 libavformat59 \
  libavcodec59 libswscale6 libavutil57; do
  [[ $names == *" $needed "* ]] || fail "the package does not depend on $needed ($depends)"
done
[[ $depends == *"libcurl3-gnutls | libcurl4"* ]] || fail "libcurl on OpenSSL is not the other choice ($depends)"

report=$(lintian --fail-on error "$deb" 2>&1) || fail "lintian found errors:
$report"

mkdir "$scratch/unpacked"
dpkg-deb -x "$deb" "$scratch/unpacked"
desktop-file-validate "$scratch/unpacked/usr/share/applications/$id.desktop" || fail "the menu entry is refused"
appstreamcli validate --no-net "$scratch/unpacked/usr/share/metainfo/$id.metainfo.xml" >/dev/null ||
  fail "the metainfo is refused"
"$scratch/unpacked/usr/games/grillory" --headless --frames 10 --data-dir "$scratch/data" ||
  fail "the unpacked program did not play"
rm -rf "$scratch"
