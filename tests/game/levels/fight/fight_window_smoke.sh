#!/usr/bin/env bash
# A kept boss fight played in the real game under Xvfb, on the fixed step: the hero replays the fight
# finder's script in the boss's arena and must bring the boss down (the game quits with 0 only then),
# saving a shot of the first attack, one of the middle of the fight and one of the boss down.
# Usage: fight_window_smoke.sh <kelvo> <painting id> <shot folder>
set -u
game="$1"
id="$2"
out="$3"
rm -rf "$out" && mkdir -p "$out"
SDL_AUDIODRIVER=dummy timeout 300 xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x720x24" "$game" -- --pelea="$id" --pelea-shots="$out" --paso-fijo --ventana=1
rc=$?
if [ $rc -ne 0 ]; then echo "la pelea con el jefe de $id terminó con código $rc"; exit 1; fi
for n in 1 2 3; do
  [ -s "$out/pelea_$n.png" ] || { echo "falta la captura $out/pelea_$n.png"; exit 1; }
done
