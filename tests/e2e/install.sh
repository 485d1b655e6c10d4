#!/usr/bin/env bash
# make install's rules: the three programs, their manual pages, the help
# files and the worksheet under the prefix; the installed tool runs.
build=$1
src=$2
set -u
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; find "$prefix" | sort; exit 1; }
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
for program in qtr5500 qtr5500-tool qtr5500-radiosim; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program"
  [ -f "$prefix/share/man/man1/$program.1" ] || fail "share/man/man1/$program.1"
  if command -v man >/dev/null; then
    man --warnings -l "$prefix/share/man/man1/$program.1" 2>&1 >/dev/null | grep . &&
      fail "$program.1 does not render cleanly"
  fi
done
for file in "$src"/data/*; do
  cmp -s "$file" "$prefix/share/qtr5500/$(basename "$file")" || fail "share/qtr5500/$(basename "$file")"
done
"$prefix/bin/qtr5500-tool" check "$src/tests/e2e/data/round_trip_radio.qtr" | grep -q ': ok$' ||
  fail "the installed qtr5500-tool does not run"
ldd "$prefix/bin/qtr5500-tool" | grep -q ncurses && fail "qtr5500-tool links ncurses"
echo "install rules passed"
