#!/usr/bin/env bash
# Installs what is missing, builds, installs into dist/Quarvenda and starts it
# from there: the data files beside the executable survive every rebuild.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DBUILD_TESTING=OFF
cmake --build "$root/build" --target quarvenda quarvenda-setup manual
cmake --install "$root/build" --component portable --prefix "$root/dist/Quarvenda"
exec "$root/dist/Quarvenda/quarvenda"
