#!/usr/bin/env bash
# The house format (.clang-format) for every C++ file of the tree (tracked, or new and not
# ignored): `tools/format.sh` rewrites them in place (`make format`); `tools/format.sh --check`
# changes nothing, names each file that differs and fails when one does (CI runs it).
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  "") check=0 ;;
  --check) check=1 ;;
  *) echo "usage: tools/format.sh [--check]" >&2; exit 2 ;;
esac
if ! command -v clang-format >/dev/null; then
  echo "format: clang-format is not installed (Debian package clang-format; make deps installs it)" >&2
  exit 2
fi
files=()
while IFS= read -r file; do
  [[ -f "$file" ]] && files+=("$file")
done < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | sort -u)
if [[ $check -eq 0 ]]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 32 -P 4 clang-format -i
  echo "format: ${#files[@]} C++ files in the house format"
  exit 0
fi
mapfile -t differ < <(printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P 4 sh -c 'clang-format --dry-run -Werror "$1" >/dev/null 2>&1 || echo "$1"' sh | sort)
for file in "${differ[@]}"; do echo "format: $file differs from .clang-format"; done
if [[ ${#differ[@]} -gt 0 ]]; then
  echo "format: ${#differ[@]} of ${#files[@]} C++ files differ from .clang-format ($(clang-format --version));" \
    "make format rewrites them" >&2
  exit 1
fi
echo "format: all ${#files[@]} C++ files follow .clang-format"
