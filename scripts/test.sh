#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test once, in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer. The program and the benchmarks are
# also built optimised, so warnings that only optimisation reveals stop the run too.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
jobs="$(nproc)"

"$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=Release -DVQ_TESTS=OFF

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions="$root/scripts/lsan.supp":print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$root/scripts/build.sh" build-asan -DCMAKE_BUILD_TYPE=Debug -DVQ_SANITIZE=ON -DVQ_BENCH=OFF
(cd "$root/build-asan" && ctest --output-on-failure -j"$jobs")
