#!/usr/bin/env bash
# The game started on a short frame-rate probe under Xvfb prints both probe lines and exits 0.
# Usage: probe_smoke.sh <kelvo>
set -u
bin="$1"
export SDL_AUDIODRIVER=dummy
KELVO_USER_DIR=$(mktemp -d)
export KELVO_USER_DIR
trap 'rm -rf "$KELVO_USER_DIR"' EXIT
out=$(timeout 60 xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x720x24" "$bin" --probe=3 --vsync=off 2>/dev/null)
rc=$?
echo "$out"
[ $rc -eq 0 ] || { echo "el juego terminó con código $rc"; exit 1; }
echo "$out" | grep -q '^PROBE start: window=([0-9]*, [0-9]*) oil=on vsync=0$' || { echo "falta la línea de inicio"; exit 1; }
echo "$out" | grep -q '^PROBE result: oil=on vsync=0 window=([0-9]*, [0-9]*) seconds=3\.[0-9] frames=[0-9]* avg_fps=' ||
  { echo "falta la línea de resultado"; exit 1; }
