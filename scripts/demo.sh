#!/usr/bin/env bash
# Installs what is needed, builds the program, creates the demo hospital
# database (embedded engine, no server) with a config.txt naming it, and
# starts the program from that folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
demo=$root/demo
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)" --target Kelvor kelvor-fixture
mkdir -p "$demo"
if [ ! -f "$demo/hospital.fdb" ]; then
    "$build/fixture/kelvor-fixture" --out "$demo/hospital.fdb" --scale demo
fi
printf 'path_server:%s\n' "$demo/hospital.fdb" > "$demo/config.txt"
cd "$demo"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found: set DISPLAY (or run under xvfb-run) to see the windows." >&2
fi
exec "$build/src/Kelvor"
