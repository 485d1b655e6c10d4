#!/usr/bin/env bash
# The two checks of the house, each on a small tree of its own: the layer
# check refuses an upward include, curses outside tui/ncurses_* and the
# system's headers outside platform/; the format check refuses a line laid
# out against .clang-format and passes a well-laid-out file and a table kept
# between "// clang-format off" and "// clang-format on".
#   tests/tools/check_scripts_test.sh SOURCE_DIR
src=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failed=0
expect() {  # expect pass|fail WHAT COMMAND...
  local want=$1 what=$2 out
  shift 2
  if out=$("$@" 2>&1); then got=pass; else got=fail; fi
  if [ "$got" != "$want" ]; then
    echo "FAIL: $what: expected $want, got $got"
    printf '%s\n' "$out" | sed 's/^/  /'
    failed=1
  else
    echo "ok: $what ($want)"
  fi
}
put() { mkdir -p "$(dirname "$tree/$1")"; printf '%s\n' "$2" > "$tree/$1"; }
layers() { bash "$src/tools/check-layers.sh" "$tree/src"; }

# Layers.
put src/rules/names.cpp '#include "rules/names.h"'
put src/platform/tty_uart.cpp $'#include <termios.h>\n#include <sys/ioctl.h>\n#include "base/text.h"'
put src/tui/ncurses_backend.cpp '#include <ncursesw/curses.h>'
expect pass "the system's headers in platform/, curses in tui/ncurses_*" layers
for header in '<termios.h>' '<sys/socket.h>' '<poll.h>' '<unistd.h>' '<fcntl.h>' '<signal.h>' \
  '<csignal>'; do
  put src/rules/names.cpp "#include $header"
  expect fail "$header in rules/" layers
done
put src/rules/names.cpp '#include <cstdio>'
expect pass "a header of the language in rules/" layers
put src/screens/menu.cpp '  #  include <sys/stat.h>'
expect fail "an indented include of a system header in screens/" layers
rm "$tree/src/screens/menu.cpp"
put src/tui/frame.cpp '#include <ncursesw/curses.h>'
expect fail "curses outside tui/ncurses_*" layers
rm "$tree/src/tui/frame.cpp"
put src/tui/frame.cpp '#include "screens/program.h"'
expect fail "tui/ including screens/" layers

# Format.
cp "$src/.clang-format" "$tree/"
rm -rf "$tree/src" && mkdir -p "$tree/src" "$tree/tests"
cat > "$tree/src/good.cpp" <<'CPP'
#include <cstdint>

namespace qtr {

int twice(int n) {
  return 2 * n;
}

// clang-format off
constexpr int kTable[][3] = {
    {1,   20,  300},
    {4000, 5,    6},
};
// clang-format on

}  // namespace qtr
CPP
expect pass "a well-laid-out file and a table kept as it is" bash "$src/tools/check-format.sh" "$tree"
printf 'int   thrice(int n) { return 3*n; }\n' >> "$tree/src/good.cpp"
expect fail "a misformatted line" bash "$src/tools/check-format.sh" "$tree"
exit $failed
