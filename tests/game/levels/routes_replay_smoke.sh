#!/usr/bin/env bash
# The route finder's routes for the workshop, played in the real game under Xvfb: the routes are
# written as input scripts, then the game replays them from the first room to the eraser's arena
# with the real hero. It must save a shot of each of the eight rooms (each taken as the hero reaches
# the exit, the last once its route has played) and quit cleanly; no shot may be blank.
set -u
finder="$1"
game="$2"
root="$3"
out="$4"
rm -rf "$out" && mkdir -p "$out/rutas" "$out/salas"
# One search per room, side by side (a sanitized build searches far slower).
pids=()
for n in 1 2 3 4 5 6 7 8; do
  "$finder" --cuadro=taller --sala=$n --raiz="$root" --guiones="$out/rutas" > "$out/rutas_$n.txt" 2> /dev/null &
  pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || failed=1
  cat "$out/rutas_$((i + 1)).txt"
done
if [ $failed -ne 0 ]; then echo "el buscador de rutas no cruzó todas las salas"; exit 1; fi
export SDL_AUDIODRIVER=dummy
# The run keeps its files in a folder of its own, never the player's.
KELVO_USER_DIR=$(mktemp -d)
export KELVO_USER_DIR
trap 'rm -rf "$KELVO_USER_DIR"' EXIT
timeout 900 xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x720x24" "$game" -- --rutas="$out/rutas" --salas-shots="$out/salas"
rc=$?
if [ $rc -ne 0 ]; then echo "la repetición terminó con código $rc"; exit 1; fi
for n in 01 02 03 04 05 06 07 08; do
  f="$out/salas/sala_$n.png"
  [ -f "$f" ] || { echo "falta la captura sala_$n.png"; exit 1; }
  colours=$(convert "$f" -format %k info:)
  [ "$colours" -gt 50 ] || { echo "sala_$n.png casi no tiene colores ($colours)"; exit 1; }
done
echo "capturas en $out/salas"
