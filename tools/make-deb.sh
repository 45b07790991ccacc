#!/usr/bin/env bash
# Builds the Debian package of an installed build: the tree `cmake --install` puts under /usr,
# the program stripped, the Debian copyright and changelog files, and a control file whose
# dependencies are the runtime libraries the program links (found by dpkg-shlibdeps) and
# those it opens while running (FFmpeg's, libcurl and SDL, by the versioned names it was built
# against).
#
#   tools/make-deb.sh BUILD_DIR OUT_DIR    writes OUT_DIR/grillory_VERSION_ARCH.deb, prints its path
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
maintainer=${DEB_MAINTAINER:-"Wexly Games <games@wexlygames.com>"}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
[[ -n $version ]] || { echo "make-deb: $build is no configured build folder" >&2; exit 2; }

work=$out/deb-work
root=$work/root
rm -rf "$work"
umask 022
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
# A game's program lives in /usr/games; it still finds its assets at ../share/grillory.
mkdir -p "$root/usr/games"
mv "$root/usr/bin/grillory" "$root/usr/games/grillory"
rmdir "$root/usr/bin"
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$root/usr/games/grillory"
doc=$root/usr/share/doc/grillory
install -m 0644 "$here/../packaging/copyright" "$doc/copyright"
gzip -9nc "$here/../packaging/changelog" > "$doc/changelog.gz"
# The Debian copyright file holds the project's licence; LICENSE would say it twice.
rm -f "$doc/LICENSE"

# The libraries the program links, as dpkg-shlibdeps finds their packages.
mkdir -p "$work/debian"
printf 'Source: grillory\n\nPackage: grillory\nArchitecture: any\n' > "$work/debian/control"
linked=$(cd "$work" && dpkg-shlibdeps -O "$root/usr/games/grillory" 2> >(grep -v "should already be installed" >&2) |
  sed -n 's/^shlibs:Depends=//p')
# FFmpeg's libraries are opened when the first video plays, libcurl at the first transfer and
# SDL when the window opens, so no linker sees them.
opened=()
for lib in avformat avcodec swscale avutil curl SDL2-2.0; do
  file=$(readlink -f "/usr/lib/$multiarch/lib$lib.so")
  opened+=("$(dpkg -S "$file" | sed 's/:.*//' | head -n1)")
done
# libcurl on GnuTLS is opened where installed, else the one on OpenSSL.
opened=("${opened[@]/#libcurl4/libcurl3-gnutls | libcurl4}")
depends="$linked, $(IFS=,; echo "${opened[*]}" | sed 's/,/, /g')"

mkdir -p "$root/DEBIAN"
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) > "$root/DEBIAN/md5sums"
cat > "$root/DEBIAN/control" <<CONTROL
Package: grillory
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)
Depends: $depends
Section: games
Priority: optional
Homepage: https://www.wexlygames.com/grillory
Description: casual burger-assembly game
 An order card shows a burger: tap the bottom bun, the fillings in order,
 the top bun and the side items, and the order is served. Career mode is a
 calendar of working days with coin targets that unlock new ingredients;
 Timer mode serves orders against the clock; Maker mode is free building
 with undo and a serving bell. Played with the mouse or a touch screen.
CONTROL
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
deb=$out/grillory_${version}_${arch}.deb
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
rm -rf "$work"
echo "$deb"
