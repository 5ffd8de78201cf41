#!/usr/bin/env bash
# The long run of the server tests: twenty workstations race for a stay
# nobody has opened, ROUNDS times (default 1000), on a real server. Needs
# root, the server installed (scripts/server.sh install) and a build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
rounds=${1:-1000}
cd "$build"
KELVOR_SOAK_ROUNDS=$rounds QT_QPA_PLATFORM=offscreen ./tests/kelvor_server_tests \
    --gtest_filter='ServerTier.WorkstationsRacing*'
