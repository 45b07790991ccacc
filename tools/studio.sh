#!/bin/sh
# Plays the studio scene (the game with the library's on-screen log view) against the studio
# server of tools/studio-server.py, serving tools/studio/ on a free port of 127.0.0.1, so the
# library's start-up, fetch and log lines show end to end. Extra arguments go to the game (for example --headless --frames 600). The server
# stops with the game.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
game=${GRILLORY:-"$here/../build/release/grillory"}
log=$(mktemp)
python3 "$here/studio-server.py" "$here/studio" >"$log" &
server=$!
trap 'kill "$server" 2>/dev/null; cat "$log" | sed 1d | sed "s/^/studio server: /" >&2; rm -f "$log"' EXIT INT TERM
for _ in $(seq 100); do
  base=$(sed -n 's/^listening on //p' "$log")
  [ -n "$base" ] && break
  sleep 0.05
done
[ -n "$base" ] || { echo "studio.sh: the studio server did not start" >&2; exit 1; }
echo "studio server at $base" >&2
"$game" --scene studio --set "ZDUtilities.baseUrl=$base" "$@"
