#!/usr/bin/env bash
# Runs a test on a screen of its own: a fresh Xvfb, gone when the test ends.
# Exits 77 (skipped) where there is no Xvfb.
set -euo pipefail
command -v Xvfb >/dev/null || { echo "Xvfb is missing: install xvfb"; exit 77; }
fifo="$(mktemp -u)"
mkfifo "$fifo"
Xvfb -displayfd 5 -screen 0 1600x1000x24 -nolisten tcp 5>"$fifo" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -f "$fifo"' EXIT
read -r -t 30 display <"$fifo"
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$@"
