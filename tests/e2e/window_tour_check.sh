#!/usr/bin/env bash
# Runs a scripted tour program under Xvfb: every named shot must be saved, be far from blank, and
# differ from the others. Usage: window_tour_check.sh <program> <shot folder> <shot name>...
set -u
bin="$1"
out="$2"
shift 2
rm -rf "$out" && mkdir -p "$out"
export SDL_AUDIODRIVER=dummy
# A tour may rescue sketches and take easel pieces: its progress goes to a folder of its own.
KELVO_USER_DIR=$(mktemp -d)
export KELVO_USER_DIR
trap 'rm -rf "$KELVO_USER_DIR"' EXIT
timeout 170 xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x720x24" "$bin" "$out"
rc=$?
if [ $rc -ne 0 ]; then echo "el recorrido terminó con código $rc"; exit 1; fi
shots=("$@")
for f in "${shots[@]}"; do
  [ -f "$out/$f.png" ] || { echo "falta la captura $f.png"; exit 1; }
  colours=$(convert "$out/$f.png" -format %k info:)
  [ "$colours" -gt 50 ] || { echo "$f.png casi no tiene colores ($colours)"; exit 1; }
done
differ() { local d; d=$(compare -metric AE "$1" "$2" null: 2>&1); [ "${d%%.*}" -gt 500 ]; }
for ((i = 0; i < ${#shots[@]}; i++)); do
  for ((j = i + 1; j < ${#shots[@]}; j++)); do
    differ "$out/${shots[i]}.png" "$out/${shots[j]}.png" || { echo "${shots[i]} y ${shots[j]} se ven iguales"; exit 1; }
  done
done
echo "capturas en $out"
