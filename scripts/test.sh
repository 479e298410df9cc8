#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite. SANITIZE=1 builds with AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of its own; CI=true treats warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

dir=build/test
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${SANITIZE:-0}" = 1 ]; then
  dir=build/sanitize
  flags=(-DCMAKE_BUILD_TYPE=Debug -DQUORVANE_SANITIZE=ON -DQUORVANE_BENCH=OFF)
  # Leaks are suppressed by the function that made them (tests/lsan.supp): the full stack of every
  # allocation is kept, also through the system libraries built without frame pointers.
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0:malloc_context_size=64
  export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake -S . -B "$dir" -G Ninja "${flags[@]}" -DQUORVANE_WERROR=$werror >/dev/null
cmake --build "$dir"
cd "$dir"
ctest --output-on-failure -j "$(nproc)" --timeout 600
