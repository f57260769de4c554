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
# A FIFO (or a device) is written through, never renamed over: a reader gets the dump and the FIFO
# is still a FIFO afterwards.
mkfifo "$work/tubo"
timeout 20 cat "$work/tubo" >"$work/from_fifo.txt" &
reader=$!
"$bin" --registry-dump="$work/tubo" >/dev/null 2>"$work/err.txt"
rc=$?
wait $reader
[ $rc -eq 0 ] || { echo "código de salida $rc con un FIFO"; cat "$work/err.txt"; exit 1; }
[ -p "$work/tubo" ] || { echo "el FIFO fue reemplazado"; exit 1; }
cmp -s "$work/out.txt" "$work/from_fifo.txt" || { echo "el FIFO no recibió el volcado"; exit 1; }
# A switch the game does not know is named once on the error stream, and the dump still runs.
"$bin" --registry-dump --sin-hud >"$work/out2.txt" 2>"$work/err.txt"
rc=$?
[ $rc -eq 0 ] || { echo "código de salida $rc con una opción desconocida"; cat "$work/err.txt"; exit 1; }
[ "$(grep -c "no conoce la opción «--sin-hud»" "$work/err.txt")" -eq 1 ] || { echo "la opción desconocida no se nombró una vez"; cat "$work/err.txt"; exit 1; }
cmp -s "$work/out.txt" "$work/out2.txt" || { echo "el volcado cambió con la opción desconocida"; exit 1; }
# "--registry-dump=" with nothing after "=" is no dump: the game would start, so it is not run here.
echo "volcado correcto: $(wc -l <"$work/dump.txt") líneas"
