#!/usr/bin/env bash
# Every C++ source of src/ and tests/ is as .clang-format lays it out. Aligned
# tables that the layout would break keep their shape between
# "// clang-format off" and "// clang-format on". Prints the first
# difference of each file that differs, and fails when any does.
#   tools/check-format.sh [ROOT]      (ROOT holds .clang-format, src/ and tests/)
# To lay out the whole tree as it says (from the top of the repository):
#   find src tests \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 clang-format -i
set -u
root="${1:-$(dirname "$0")/..}"
cd "$root" || exit 2
command -v clang-format >/dev/null || { echo "clang-format is needed (apt-get install clang-format)"; exit 2; }
[ -f .clang-format ] || { echo "no .clang-format in $root"; exit 2; }
mapfile -d '' files < <(find src tests \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null | sort -z)
[ ${#files[@]} -gt 0 ] || { echo "no sources under $root/src or $root/tests"; exit 2; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
clang-format --dry-run -Werror --style=file "${files[@]}" 2>"$log"
status=$?
# One line per file that differs: where its first difference is.
differing=$(grep -E '^[^ ]+:[0-9]+:[0-9]+: error:' "$log" | awk -F: '!seen[$1]++')
if [ -n "$differing" ] || [ $status -ne 0 ]; then
  [ -n "$differing" ] && printf '%s\n' "$differing" || cat "$log"
  echo "format: $(printf '%s\n' "$differing" | grep -c .) of ${#files[@]} files differ from .clang-format"
  exit 1
fi
echo "format: all ${#files[@]} files are laid out as .clang-format says"
