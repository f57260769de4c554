#!/usr/bin/env bash
# A corrupt save.cfg: the game starts normally, logs one line about it and leaves the file as it was.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/xdg/kelvo"
printf '[progress\ndefeated=["acuarela"\n\001\002 basura' >"$work/xdg/kelvo/save.cfg"
cp "$work/xdg/kelvo/save.cfg" "$work/original.cfg"
export XDG_DATA_HOME="$work/xdg" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0
"$bin" 2>"$work/err.txt" &
pid=$!
sleep 2
kill -0 $pid 2>/dev/null || { echo "el juego no siguió en marcha"; cat "$work/err.txt"; exit 1; }
kill -TERM $pid
wait $pid
rc=$?
[ $rc -eq 0 ] || { echo "código de salida $rc"; cat "$work/err.txt"; exit 1; }
cmp -s "$work/original.cfg" "$work/xdg/kelvo/save.cfg" || { echo "save.cfg cambió"; exit 1; }
lines=$(grep -c "save.cfg" "$work/err.txt")
[ "$lines" -eq 1 ] || { echo "se esperaba una línea sobre save.cfg, hay $lines"; cat "$work/err.txt"; exit 1; }
echo "arranque correcto; registro: $(grep save.cfg "$work/err.txt")"
