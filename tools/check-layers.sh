#!/usr/bin/env bash
# Every #include "folder/..." of src/ must name a folder its own folder may
# include: the layers are linked one way only, and this check says where an
# include goes wrong before the linker does. The operating system's own
# headers (terminals, sockets, files, signals, scheduling) are included only
# in platform/, and curses only in the two back-end files of tui/.
set -u
src="${1:-$(dirname "$0")/../src}"

allowed() {  # folder -> the folders it may include besides itself
  case "$1" in
    base) echo "" ;;
    platform) echo "base" ;;
    codeplug) echo "base rules" ;;
    rules) echo "base codeplug" ;;
    transfer) echo "base platform codeplug rules" ;;
    tui) echo "base platform" ;;
    print) echo "base platform codeplug rules" ;;
    screens) echo "base platform codeplug rules transfer tui print" ;;
    shell) echo "base platform codeplug rules transfer tui print screens" ;;
    *) echo "?" ;;
  esac
}
# Of codeplug/, rules/ may include only the byte-level headers.
rules_may_include_of_codeplug="codeplug/image.h codeplug/memory_map.h codeplug/records.h codeplug/option_set.h"

bad=0
while IFS= read -r line; do
  file=${line%%:*}
  rest=${line#*:}
  lineno=${rest%%:*}
  target=$(printf '%s' "$rest" | sed -E 's/.*#include "([^"]+)".*/\1/')
  from=$(printf '%s' "${file#"$src"/}" | cut -d/ -f1)
  to=${target%%/*}
  [ "$to" = "$target" ] && continue  # a header of the same folder by bare name
  [ "$to" = "$from" ] && continue
  ok=0
  for a in $(allowed "$from"); do [ "$a" = "$to" ] && ok=1; done
  if [ "$from" = rules ] && [ "$to" = codeplug ]; then
    ok=0
    for h in $rules_may_include_of_codeplug; do [ "$h" = "$target" ] && ok=1; done
  fi
  if [ $ok -eq 0 ]; then
    echo "$file:$lineno: $from/ may not include $target"
    bad=1
  fi
done < <(grep -rn --include='*.h' --include='*.cpp' '^#include "' "$src")

# ncurses only in the two back-end files of tui/.
while IFS= read -r f; do
  case "$f" in */tui/ncurses_*) ;; *) echo "$f: only tui/ncurses_* may include curses"; bad=1 ;; esac
done < <(grep -rlE '#include <n?cursesw?/?[a-z]*\.h>|#include <curses.h>' "$src")

# The system's headers only in platform/.
os_headers='termios\.h|poll\.h|unistd\.h|fcntl\.h|signal\.h|csignal|sched\.h|dirent\.h|pthread\.h|sys/[a-z_/]+\.h|linux/[a-z_/]+\.h'
while IFS= read -r line; do
  file=${line%%:*}
  rest=${line#*:}
  case "$file" in "$src"/platform/*) continue ;; esac
  echo "$file:${rest%%:*}: only platform/ may include $(printf '%s' "$rest" | sed -E 's/.*#include *(<[^>]+>).*/\1/')"
  bad=1
done < <(grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*<($os_headers)>" "$src")

[ $bad -eq 0 ] && echo "layers: every include goes one way, system headers only in platform/"
exit $bad
