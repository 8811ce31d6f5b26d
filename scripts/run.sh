#!/usr/bin/env bash
# Installs what is missing, builds the program, and starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=Release -DVQ_TESTS=OFF -- velquar
exec "$root/build/velquar" "$@"
