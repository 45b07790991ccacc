#!/usr/bin/env bash
# Installs the Debian packages of tools/debian-packages.txt that are missing, then the browser
# tests' npm packages (tests/web/package-lock.json) when they are missing or out of date.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

npm_packages() {
  local web="$here/../tests/web"
  if [[ ! -f "$web/node_modules/.package-lock.json" || "$web/package-lock.json" -nt "$web/node_modules/.package-lock.json" ]]; then
    (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

missing=()
while read -r pkg command; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  [[ -n "$command" ]] && command -v "$command" >/dev/null && continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done < "$here/debian-packages.txt"
if [[ ${#missing[@]} -eq 0 ]]; then
  npm_packages
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo=""
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    echo "Missing packages: ${missing[*]}; run this as root or install sudo." >&2
    exit 1
  fi
  sudo="sudo"
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
npm_packages
