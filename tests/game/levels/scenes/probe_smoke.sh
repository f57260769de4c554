#!/usr/bin/env bash
# The game started on a short frame-rate probe under Xvfb prints both probe lines and exits 0, and
# on the error stream its drawing load and the milliseconds of each stage, in the form scripts read.
# Usage: probe_smoke.sh <kelvo>
set -u
bin="$1"
export SDL_AUDIODRIVER=dummy
KELVO_USER_DIR=$(mktemp -d)
export KELVO_USER_DIR
err=$(mktemp)
trap 'rm -rf "$KELVO_USER_DIR" "$err"' EXIT
out=$(timeout 60 xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x720x24" "$bin" --probe=3 --vsync=off 2>"$err")
rc=$?
echo "$out"
[ $rc -eq 0 ] || { echo "el juego terminó con código $rc"; exit 1; }
echo "$out" | grep -q '^PROBE start: window=([0-9]*, [0-9]*) oil=on vsync=0$' || { echo "falta la línea de inicio"; exit 1; }
echo "$out" | grep -q '^PROBE result: oil=on vsync=0 window=([0-9]*, [0-9]*) seconds=3\.[0-9] frames=[0-9]* avg_fps=' ||
  { echo "falta la línea de resultado"; exit 1; }
n='[0-9][0-9.]*'
stages="world_ms=$n backdrop_ms=$n post_ms=$n overlays_ms=$n present_ms=$n bake_ms=$n update_ms=$n"
grep -q "^PROBE quads: quads_per_frame=$n pixels_per_frame=$n draw_calls_per_frame=$n frames=$n\$" "$err" ||
  { echo "falta la línea de la carga de dibujo"; cat "$err"; exit 1; }
grep -q "^PROBE passes: frames=$n $stages\$" "$err" || { echo "falta la línea de las pasadas"; cat "$err"; exit 1; }
grep -q "^PROBE worst: frame_ms=$n $stages\$" "$err" || { echo "falta la línea del peor cuadro"; cat "$err"; exit 1; }
grep '^PROBE' "$err"
