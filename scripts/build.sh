#!/usr/bin/env bash
# build.sh DIR [cmake options...] [-- targets...]: configures the tree into DIR and builds
# the targets given, or everything.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"; shift
options=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do options+=("$1"); shift; done
[ $# -gt 0 ] && shift
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
cmake -S "$root" -B "$root/$dir" -G Ninja "${options[@]}" > /dev/null
cmake --build "$root/$dir" -j"$(nproc)" "${targets[@]}"
