#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ ccache lld pkg-config
    qt6-base-dev qt6-base-private-dev qt6-svg-dev libqt6svg6 libqt6sql6-sqlite libqt6sql6-odbc
    libsqlite3-dev unixodbc unixodbc-dev libsqliteodbc
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    xvfb libxcb-xtest0-dev
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
