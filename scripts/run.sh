#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" build-release -DCMAKE_BUILD_TYPE=Release -DVQ_TESTS=OFF
exec "$root/build-release/velquar" "$@"
