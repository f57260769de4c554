#!/usr/bin/env bash
# The real binary prints the registries, writes them to the named file with a final line end, and
# quits with code 0 without opening a window.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KELVO_USER_DIR="$work/user" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
"$bin" --registry-dump="$work/dump.txt" >"$work/out.txt" 2>"$work/err.txt"
rc=$?
[ $rc -eq 0 ] || { echo "código de salida $rc"; cat "$work/err.txt"; exit 1; }
grep -q "taller" "$work/out.txt" || { echo "el volcado no nombra el taller"; cat "$work/out.txt"; exit 1; }
cmp -s "$work/out.txt" "$work/dump.txt" || { echo "el archivo no coincide con la salida"; diff "$work/out.txt" "$work/dump.txt"; exit 1; }
# "--registry-dump=" with nothing after "=" is no dump: the game would start, so it is not run here.
echo "volcado correcto: $(wc -l <"$work/dump.txt") líneas"
