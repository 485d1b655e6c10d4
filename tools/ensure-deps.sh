#!/usr/bin/env bash
# Installs the Debian packages that a make target needs, when one is missing:
#   ensure-deps.sh build   the programs (make run, make install)
#   ensure-deps.sh check   the programs, the tests and the fuzzers (make check)
#   ensure-deps.sh bench   the programs and the benchmarks (make bench)
set -euo pipefail
build_pkgs=(g++ cmake ninja-build libncurses-dev libcli11-dev)
check_pkgs=(clang clang-format libclang-rt-14-dev libgtest-dev libgmock-dev tmux python3 enscript ghostscript
            poppler-utils)
bench_pkgs=(libbenchmark-dev)
case "${1:-check}" in
  build) wanted=("${build_pkgs[@]}") ;;
  check) wanted=("${build_pkgs[@]}" "${check_pkgs[@]}") ;;
  bench) wanted=("${build_pkgs[@]}" "${bench_pkgs[@]}") ;;
  *) echo "usage: $0 build|check|bench" >&2; exit 2 ;;
esac
need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
for pkg in "${wanted[@]}"; do
  have_pkg "$pkg" || need+=("$pkg")
done
if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
  else
    sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
  fi
fi
