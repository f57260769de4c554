#!/usr/bin/env bash
# The workshop's kept routes played in the real game under Xvfb, on the fixed step, through the
# keyboard: each press of the route finder's scripts is a key event of the key the controls bind to
# its action, so the real bindings and the hero's live input take him from the first room to the
# eraser's arena. It must save a shot
# of each of the workshop's rooms (each taken as the hero reaches the exit, the last once its route has
# played) and quit cleanly; kelvo_capturas holds each shot to look like something and unlike the rest.
# Usage: routes_replay_smoke.sh <kelvo> <routes folder> <shot folder> <kelvo_capturas>
set -u
game="$1"
routes="$2"
out="$3"
check="$4"
rm -rf "$out" && mkdir -p "$out"
# The rooms the workshop's record lists, by name.
record="$(dirname "$0")/../../../game/cuadros/taller/cuadro.json"
rooms=$(grep -o 'rooms/sala_[0-9]*' "$record" | sed 's|rooms/||')
[ -n "$rooms" ] || { echo "no se leen las salas de $record"; exit 1; }
for r in $rooms; do
  [ -f "$routes/taller_$r.txt" ] || { echo "no hay ruta guardada en $routes/taller_$r.txt"; exit 1; }
done
# The run keeps its files in a folder of its own, never the player's.
KELVO_USER_DIR=$(mktemp -d)
export KELVO_USER_DIR
trap 'rm -rf "$KELVO_USER_DIR"' EXIT
timeout 600 xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x720x24" "$game" -- --rutas="$routes" --teclado --salas-shots="$out" --paso-fijo --ventana=1
rc=$?
if [ $rc -ne 0 ]; then echo "la repetición terminó con código $rc"; exit 1; fi
"$check" "$out" "$out" -- $rooms || { echo "capturas en $out"; exit 1; }
