#!/bin/sh
# Plays the studio scene (the game with the library's on-screen log view) against the studio
# server of tools/studio-server.py, serving tools/studio/ on a free port of 127.0.0.1, so the
# library's start-up, fetch and log lines show end to end. Extra arguments go to the game (for
# example --headless --frames 600). The server stops with the game.
#
# The promotion is the banner of tools/studio/config; with STUDIO_PROMO=video the same document
# asks for the promo video instead (consistent, so it shows at once). The banner picture, the
# video and the house adverts' pictures are made here from the game's own art with the ffmpeg
# program.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
game=${GRILLORY:-"$here/../build/release/grillory"}
art="$(dirname "$game")/assets/items/3.png"
log=$(mktemp)
folder=$(mktemp -d)
cp -r "$here/studio/config" "$folder/config"
mkdir -p "$folder/PromoImages" "$folder/PromoVideos"
if [ "${STUDIO_PROMO:-banner}" = video ]; then
  sed -i -e 's|<crossPromoAdType>[^<]*<|<crossPromoAdType>Video<|' -e 's|<isConsistent>[^<]*<|<isConsistent>1<|' \
    "$folder"/config/*.xml
fi
ffmpeg -nostdin -loglevel error -f lavfi -i color=c=0xF6A623:s=480x120 -i "$art" \
  -filter_complex "[1]scale=100:100[item];[0][item]overlay=20:10" -frames:v 1 "$folder/PromoImages/pancakeparty_banner.png"
ffmpeg -nostdin -loglevel error -f lavfi -i color=c=0xF6A623:s=280x180:d=4:r=15 -loop 1 -i "$art" \
  -filter_complex "[1]scale=120:120[item];[0][item]overlay=x='mod(t*60,280)-60':y=30:shortest=1" \
  -pix_fmt yuv420p -c:v mpeg4 "$folder/PromoVideos/pancakeparty_video.mp4"
# The house adverts: an interstitial and a rewarded video's picture. No banner strip (a
# banner.png put beside them shows it, in the band the rounds keep free at the bottom).
font="$(dirname "$game")/assets/fonts/ui-bold.ttf"
mkdir -p "$folder/HouseAds"
house_ad() { # NAME SIZE COLOUR ART_SIZE TEXT
  ffmpeg -nostdin -loglevel error -f lavfi -i "color=c=$3:s=$2" -i "$art" -filter_complex \
    "[1]scale=$4:$4[item];[0][item]overlay=(W-w)/2:(H-h)/2,drawtext=fontfile=$font:text='$5':fontcolor=white:fontsize=34:x=(w-tw)/2:y=h-th-30" \
    -frames:v 1 "$folder/HouseAds/$1"
}
house_ad interstitial.png 600x900 0xE8761A 420 "Grillory - more burgers inside"
house_ad rewarded.png 600x900 0x4E9628 420 "Watch to earn a reward"
python3 "$here/studio-server.py" "$folder" >"$log" &
server=$!
trap 'kill "$server" 2>/dev/null; cat "$log" | sed 1d | sed "s/^/studio server: /" >&2; rm -rf "$log" "$folder"' EXIT INT TERM
for _ in $(seq 100); do
  base=$(sed -n 's/^listening on //p' "$log")
  [ -n "$base" ] && break
  sleep 0.05
done
[ -n "$base" ] || { echo "studio.sh: the studio server did not start" >&2; exit 1; }
echo "studio server at $base" >&2
"$game" --scene studio --verbose --set "ZDUtilities.baseUrl=$base" "$@"
