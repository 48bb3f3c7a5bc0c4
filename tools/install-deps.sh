#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those still missing;
# lists named as arguments (beside this script) add to packages.txt.
set -euo pipefail
cd "$(dirname "$0")"
mapfile -t wanted < <(cat packages.txt "$@" | grep -v '^\s*#' | grep -v '^\s*$')
missing=()
for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
fi
