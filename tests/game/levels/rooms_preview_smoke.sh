#!/usr/bin/env bash
# Plays the workshop's first rooms in the real game under Xvfb, the hero on the proven route alone:
# it must save a shot of the first room, one during the pan and one of the second room, then quit
# cleanly. The three shots must differ from each other and must not be blank.
set -u
bin="$1"
out="$2"
rm -rf "$out" && mkdir -p "$out"
export SDL_AUDIODRIVER=dummy
# The run keeps its files in a folder of its own, never the player's.
KELVO_USER_DIR=$(mktemp -d)
export KELVO_USER_DIR
trap 'rm -rf "$KELVO_USER_DIR"' EXIT
timeout 90 xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x720x24" "$bin" -- --salas-shots="$out"
rc=$?
if [ $rc -ne 0 ]; then echo "el juego terminó con código $rc"; exit 1; fi
for f in sala_a paso sala_b; do
  [ -f "$out/$f.png" ] || { echo "falta la captura $f.png"; exit 1; }
  colours=$(convert "$out/$f.png" -format %k info:)
  [ "$colours" -gt 50 ] || { echo "$f.png casi no tiene colores ($colours)"; exit 1; }
done
differ() { local d; d=$(compare -metric AE "$1" "$2" null: 2>&1); [ "${d%%.*}" -gt 2000 ]; }
differ "$out/sala_a.png" "$out/paso.png" || { echo "el paso entre salas se ve igual que la primera sala"; exit 1; }
differ "$out/paso.png" "$out/sala_b.png" || { echo "la segunda sala se ve igual que el paso"; exit 1; }
differ "$out/sala_a.png" "$out/sala_b.png" || { echo "las dos salas se ven iguales"; exit 1; }
echo "capturas en $out"
