#!/usr/bin/env bash
# Plays the workshop's first rooms in the real game under Xvfb, on the fixed step, the hero on the
# proven route alone: it must save a shot of the first room, one during the pan and one of the second
# room, then quit cleanly. kelvo_capturas holds the three to look like something and differ from each
# other, and the two rooms to their references.
# Usage: rooms_preview_smoke.sh <kelvo> <shot folder> <kelvo_capturas> <references>
set -u
bin="$1"
out="$2"
check="$3"
refs="$4"
rm -rf "$out" && mkdir -p "$out"
# The run keeps its files in a folder of its own, never the player's.
KELVO_USER_DIR=$(mktemp -d)
export KELVO_USER_DIR
trap 'rm -rf "$KELVO_USER_DIR"' EXIT
timeout 240 xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x720x24" "$bin" -- --salas-shots="$out" --paso-fijo --ventana=1
rc=$?
if [ $rc -ne 0 ]; then echo "el juego terminó con código $rc"; exit 1; fi
"$check" "$out" "$refs" sala_a sala_b -- sala_a paso sala_b || { echo "capturas en $out"; exit 1; }
