#!/usr/bin/env bash
# A painting level's frame-rate probe: the game replays the watercolour's kept routes in the real
# level for three seconds under Xvfb, prints both probe lines and the stage figures, and exits 0.
# Usage: painting_probe_smoke.sh <the watercolour's route scripts> <kelvo>
set -u
routes="$1"
bin="$2"
export SDL_AUDIODRIVER=dummy
KELVO_USER_DIR=$(mktemp -d)
err=$(mktemp)
export KELVO_USER_DIR
trap 'rm -rf "$KELVO_USER_DIR" "$err"' EXIT
[ -d "$routes" ] || { echo "faltan las rutas de la acuarela en $routes"; exit 1; }
out=$(timeout 90 xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x720x24" "$bin" --probe-cuadro=acuarela \
  --rutas="$routes" --probe=3 --vsync=off 2>"$err")
rc=$?
echo "$out"
[ $rc -eq 0 ] || { echo "el juego terminó con código $rc"; cat "$err"; exit 1; }
echo "$out" | grep -q '^PROBE start: cuadro=acuarela window=([0-9]*, [0-9]*) oil=on$' || { echo "falta la línea de inicio"; exit 1; }
echo "$out" | grep -q '^PROBE result: cuadro=acuarela oil=on window=([0-9]*, [0-9]*) seconds=3\.[0-9] frames=[0-9]* avg_fps=' ||
  { echo "falta la línea de resultado"; exit 1; }
grep -q '^PROBE passes: frames=' "$err" || { echo "falta la línea de las pasadas"; cat "$err"; exit 1; }
if grep -q 'no hay ruta' "$err"; then echo "faltó la ruta de una sala"; cat "$err"; exit 1; fi
grep '^PROBE' "$err"
