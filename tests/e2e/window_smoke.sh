#!/usr/bin/env bash
# Starts the real game binary in a real X window (Xvfb), takes a screenshot, asks it to close the
# way a window manager would (SIGTERM arrives as a quit event) and checks that it exited cleanly and
# drew something other than black.
set -u
bin="$1"
out="${2:-window_smoke.png}"
export SDL_AUDIODRIVER=dummy
xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x720x24" bash -c '
  "$0" & pid=$!
  # A sanitizer build on a busy machine can take several seconds to show its first frame: keep
  # looking for up to 20 s until something other than black is on screen.
  for i in $(seq 1 20); do
    sleep 1
    import -window root "$1" || exit 3
    [ "$(convert "$1" -format "%[fx:mean>0.05]" info:)" = 1 ] && break
  done
  kill -TERM $pid
  wait $pid
' "$bin" "$out"
rc=$?
if [ $rc -ne 0 ]; then echo "el juego terminó con código $rc"; exit 1; fi
colours=$(convert "$out" -format %k info:)
echo "colores distintos en la captura: $colours"
mean=$(convert "$out" -format '%[fx:mean]' info:)
echo "brillo medio: $mean"
awk -v m="$mean" 'BEGIN { exit !(m > 0.05) }' || { echo "la ventana salió negra"; exit 1; }
