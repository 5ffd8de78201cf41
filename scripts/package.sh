#!/usr/bin/env bash
# Installs what is needed, builds the program (without its tests) and makes
# its Debian package, build-package/kelvor_VERSION_ARCH.deb; install that with
# apt install ./build-package/kelvor_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-package}
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKELVOR_BUILD_TESTS=OFF -DKELVOR_BUILD_BENCH=OFF
cmake --build "$build" -j"$(nproc)"
cd "$build"
cpack -G DEB
ls -1 "$build"/kelvor_*.deb
