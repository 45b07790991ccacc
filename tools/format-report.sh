#!/usr/bin/env bash
# Reports the C++ files that differ from the house format (.clang-format), without changing
# them and without failing: the tree is brought to the format in one pass of its own, after
# which this check can fail instead. Prints the files and a count.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  echo "format report: clang-format is not installed (Debian package clang-format)"
  exit 0
fi
differ=0
total=0
while IFS= read -r file; do
  total=$((total + 1))
  if ! clang-format --dry-run -Werror "$file" >/dev/null 2>&1; then
    echo "format report: $file differs from .clang-format"
    differ=$((differ + 1))
  fi
done < <(git ls-files '*.cpp' '*.h')
echo "format report: $differ of $total C++ files differ from .clang-format"
