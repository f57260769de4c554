#!/usr/bin/env bash
# Runs the enemy room in the real game under Xvfb, unattended: the game quits with 0 only when every
# enemy that warns was pictured warning and a shot was pictured in flight. Each picture must be
# saved and far from blank, and the pictures of the flashing hit, the deaths and the loot must
# differ from what came before them.
set -u
bin="$1"
out="$2"
rm -rf "$out" && mkdir -p "$out"
export SDL_AUDIODRIVER=dummy
KELVO_USER_DIR=$(mktemp -d)
export KELVO_USER_DIR
trap 'rm -rf "$KELVO_USER_DIR"' EXIT
timeout 90 xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x720x24" "$bin" -- --sala-enemigos-shots="$out"
rc=$?
if [ $rc -ne 0 ]; then echo "el juego terminó con código $rc"; exit 1; fi
for f in aviso_1 disparo golpe muerte botin; do
  [ -f "$out/$f.png" ] || { echo "falta la captura $f.png"; exit 1; }
  colours=$(convert "$out/$f.png" -format %k info:)
  [ "$colours" -gt 50 ] || { echo "$f.png casi no tiene colores ($colours)"; exit 1; }
done
differ() { local d; d=$(compare -metric AE "$1" "$2" null: 2>&1); [ "${d%%.*}" -gt 500 ]; }
differ "$out/disparo.png" "$out/golpe.png" || { echo "el golpe se ve igual que el disparo"; exit 1; }
differ "$out/aviso_1.png" "$out/muerte.png" || { echo "las muertes se ven igual que el primer aviso"; exit 1; }
differ "$out/muerte.png" "$out/botin.png" || { echo "el botín se ve igual que las muertes"; exit 1; }
echo "capturas en $out"
