#!/usr/bin/env bash
# Installs every Debian 12 package the program, its tests, benchmarks and its
# Debian package need.
set -euo pipefail
packages=(
    cmake ninja-build g++ clang-format
    qt6-base-dev qt6-base-dev-tools libqt6sql6-ibase libqt6svg6-dev libgl-dev
    firebird3.0-server-core firebird3.0-utils libfbclient2 firebird-dev tcpdump
    libxml2-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    xvfb openbox xdotool x11-utils imagemagick poppler-utils libxtst-dev libxdamage-dev
    fonts-dejavu-core fonts-dejavu-extra fonts-urw-base35
    dpkg-dev desktop-file-utils
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi
