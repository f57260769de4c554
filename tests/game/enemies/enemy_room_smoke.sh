#!/usr/bin/env bash
# Runs the enemy room in the real game under Xvfb, unattended and on the fixed step: the game quits
# with 0 only when every enemy that warns was pictured warning and a shot was pictured in flight.
# kelvo_capturas holds each picture to be saved, far from blank and unlike the others (the flashing
# hit, the deaths and the loot each change the room), and the first warning and the loot to their
# references.
# Usage: enemy_room_smoke.sh <kelvo> <shot folder> <kelvo_capturas> <references>
set -u
bin="$1"
out="$2"
check="$3"
refs="$4"
rm -rf "$out" && mkdir -p "$out"
KELVO_USER_DIR=$(mktemp -d)
export KELVO_USER_DIR
trap 'rm -rf "$KELVO_USER_DIR"' EXIT
timeout 240 xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x720x24" "$bin" -- --sala-enemigos-shots="$out" --paso-fijo --ventana=1
rc=$?
if [ $rc -ne 0 ]; then echo "el juego terminó con código $rc"; exit 1; fi
"$check" "$out" "$refs" aviso_1 botin -- aviso_1 disparo golpe muerte botin || { echo "capturas en $out"; exit 1; }
