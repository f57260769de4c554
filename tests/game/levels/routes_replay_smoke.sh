#!/usr/bin/env bash
# The workshop played as a new player starts it, in the real game under Xvfb, on the fixed step, by
# keys: "Nueva partida" on the title, the opening held through, then the route finder's kept scripts,
# each press a key event of the key the controls bind to its action, so the real bindings and the
# hero's live input take him from the first room to the eraser's arena. It must save a shot of the
# title's menu, of the first room and of each of the workshop's rooms (each taken as the hero reaches
# the exit, the last once its route has played), tell each stage on its line, and quit cleanly,
# leaving the player's folder as it found it; kelvo_capturas holds each shot to look like something
# and unlike the rest.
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
# Where the player's files would be: the run keeps its own elsewhere and must leave this empty.
KELVO_USER_DIR=$(mktemp -d)
export KELVO_USER_DIR
trap 'rm -rf "$KELVO_USER_DIR"' EXIT
timeout 600 xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x720x24" "$game" -- --desde-tarjeta --cuadro=taller \
  --rutas="$routes" --salas-shots="$out" --paso-fijo --ventana=1 > "$out/etapas.txt"
rc=$?
if [ $rc -ne 0 ]; then echo "la partida terminó con código $rc"; cat "$out/etapas.txt"; exit 1; fi
for stage in titulo apertura nivel arena "fin cuadro=taller codigo=0"; do
  grep -q "^TARJETA etapa=$stage" "$out/etapas.txt" || { echo "falta la etapa «$stage»"; cat "$out/etapas.txt"; exit 1; }
done
if [ -n "$(ls -A "$KELVO_USER_DIR")" ]; then echo "la partida escribió en la carpeta del jugador:"; ls -A "$KELVO_USER_DIR"; exit 1; fi
"$check" "$out" "$out" -- tarjeta primera_sala $rooms || { echo "capturas en $out"; exit 1; }
