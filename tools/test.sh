#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build-tests" -G Ninja -DBUILD_TESTING=ON
cmake --build "$root/build-tests"
mkdir -p "$root/build-tests/xdg-runtime"
chmod 700 "$root/build-tests/xdg-runtime"
cd "$root/build-tests"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$root/build-tests/xdg-runtime" \
    ctest --output-on-failure -j2
