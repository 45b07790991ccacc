#!/usr/bin/env bash
# Installs what is missing of a package set of tools/debian-packages.txt, saying for each set
# what it installs and why, with apt's own progress:
#
#   tools/install-deps.sh play    what building and playing the game need (make play)
#   tools/install-deps.sh test    that and everything the tests need (make test), then the
#                                 browser tests' npm packages (tests/web/package-lock.json)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
wanted=${1:-}
case "$wanted" in
  play | test) ;;
  *) echo "usage: tools/install-deps.sh play|test" >&2; exit 2 ;;
esac

npm_packages() {
  local web="$here/../tests/web"
  if [[ ! -f "$web/node_modules/.package-lock.json" || "$web/package-lock.json" -nt "$web/node_modules/.package-lock.json" ]]; then
    echo "install-deps: test set: the browser tests' node packages (tests/web/package-lock.json), with npm ci"
    (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

# One line per set that misses something: the set, why it is needed and what it installs.
missing=()
set_name="" set_why="" set_missing=()
end_set() {
  if [[ ${#set_missing[@]} -gt 0 ]]; then
    echo "install-deps: $set_name set, $set_why: installing ${set_missing[*]}"
    missing+=("${set_missing[@]}")
  fi
  set_missing=()
}
while read -r pkg command; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  if [[ "$pkg" =~ ^\[(.*)\]$ ]]; then
    end_set
    set_name=${BASH_REMATCH[1]}
    set_why=$command
    [[ "$set_name" == test && "$wanted" == play ]] && break
    continue
  fi
  [[ -n "$command" ]] && command -v "$command" >/dev/null && continue
  installed "$pkg" || set_missing+=("$pkg")
done < "$here/debian-packages.txt"
end_set

if [[ ${#missing[@]} -gt 0 ]]; then
  sudo=""
  if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null; then
      echo "install-deps: missing packages: ${missing[*]}; run this as root or install sudo." >&2
      exit 1
    fi
    sudo="sudo"
  fi
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
if [[ "$wanted" == test ]]; then npm_packages; fi
