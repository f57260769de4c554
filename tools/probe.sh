#!/usr/bin/env bash
# The performance benchmark: the game's frame-rate probe on Mesa's software renderer under Xvfb,
# with a fresh user folder (game speed 1.0), no vertical sync and the default window size, and a
# bare SDL2 + GL program drawing a fixed 1,745 textured quads per frame (what the game drew per
# frame before its world was drawn once at the logical resolution, so the ratio does not move when
# the game draws fewer) just before and just after it, and the ratio of the game's rate to the
# bare program's mean: a machine shared with other work speeds up and slows down over a minute,
# and a baseline on one side of the game alone would carry that drift into the ratio. Goal:
# avg_fps >= 120, min_fps_1s_window >= 60, worst_frame_ms <= 25, ratio >= 1.0.
# Usage: tools/probe.sh [build folder=build] [seconds=10] [extra game switches...]
#   the test room's patrol:          tools/probe.sh build 10
#   the test room's running demo:    tools/probe.sh build 10 --demo=running
#   the gallery's fight with Difuso: tools/probe.sh build 10 --galeria-demo
#   a painting level over its proven routes (found first with kelvo_rutas):
#                                    tools/probe.sh build 10 --probe-cuadro=acuarela
# The game's own lines follow: "PROBE quads:" (quads and pixels filled per frame), "PROBE passes:"
# (milliseconds per frame of each stage) and "PROBE worst:" (where the longest frame's time went).
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build"}
seconds=${2:-10}
shift $(($# > 2 ? 2 : $#))
game="$build/game/kelvo"
base="$build/tests/bench/kelvo_quad_baseline"
finder="$build/tools/route/kelvo_rutas"
BASELINE_QUADS=1745
[ -x "$game" ] || { echo "no está el juego en $game"; exit 1; }
[ -x "$base" ] || { echo "no está el programa de base en $base"; exit 1; }

user=$(mktemp -d)
err=$(mktemp)
routes=$(mktemp -d)
trap 'rm -rf "$user" "$err" "$routes"' EXIT
export KELVO_USER_DIR="$user" SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=4
run() { xvfb-run -a -s "-screen 0 1920x1080x24" "$@"; }

# A painting level replays the routes the route finder proves, unless a folder of them is given.
extra=()
cuadro=""
for arg in "$@"; do
  case "$arg" in --probe-cuadro=*) cuadro=${arg#--probe-cuadro=} ;; esac
done
if [ -n "$cuadro" ] && ! printf '%s\n' "$@" | grep -q '^--rutas='; then
  [ -x "$finder" ] || { echo "no está el buscador de rutas en $finder"; exit 1; }
  "$finder" --cuadro="$cuadro" --guiones="$routes" > /dev/null 2>&1
  extra=(--rutas="$routes")
fi

# The game opens its window at 1280x720 unless told otherwise: the bare program runs there first.
before=$(run "$base" "$BASELINE_QUADS" 1280 720 "$seconds" 2)
out=$(run "$game" --probe="$seconds" --vsync=off "$@" "${extra[@]}" 2>"$err")
rc=$?
echo "$out" | grep '^PROBE'
[ $rc -eq 0 ] || { echo "el juego terminó con código $rc"; cat "$err"; exit 1; }
result=$(echo "$out" | grep '^PROBE result:')
grep -E '^PROBE (quads|passes|worst):' "$err"
w=$(echo "$result" | sed -n 's/.*window=(\([0-9]*\), \([0-9]*\)).*/\1/p')
h=$(echo "$result" | sed -n 's/.*window=(\([0-9]*\), \([0-9]*\)).*/\2/p')
[ -n "$w" ] && [ -n "$h" ] || { echo "faltan las cifras del juego"; exit 1; }

bline=$(run "$base" "$BASELINE_QUADS" "$w" "$h" "$seconds" 2)
fps_of() { echo "$1" | sed -n 's/.*avg_fps=\([0-9.]*\).*/\1/p'; }
game_fps=$(fps_of "$result")
after_fps=$(fps_of "$bline")
# The run before counts when it drew the same window as the game.
if [ "$w" = 1280 ] && [ "$h" = 720 ] && [ -n "$(fps_of "$before")" ]; then
  echo "$before" | sed 's/^BASELINE result:/BASELINE before:/'
  echo "$bline" | sed 's/^BASELINE result:/BASELINE after:/'
  base_fps=$(awk -v a="$(fps_of "$before")" -v b="$after_fps" 'BEGIN { printf "%.1f", (a + b) / 2 }')
else
  echo "$bline" | sed 's/^BASELINE result:/BASELINE after:/'
  base_fps=$after_fps
fi
awk -v g="$game_fps" -v b="$base_fps" 'BEGIN { if (b > 0) printf "ratio game/base avg_fps=%.2f (base avg_fps=%.1f)\n", g / b, b }'
awk -v r="$result" -v g="$game_fps" -v b="$base_fps" 'BEGIN {
  match(r, /avg_fps=[0-9.]+/); a = substr(r, RSTART + 8, RLENGTH - 8)
  match(r, /min_fps_1s_window=[0-9.]+/); m = substr(r, RSTART + 18, RLENGTH - 18)
  match(r, /worst_frame_ms=[0-9.]+/); w = substr(r, RSTART + 15, RLENGTH - 15)
  printf "goal avg_fps>=120: %s  min_fps_1s_window>=60: %s  worst_frame_ms<=25: %s  ratio>=1.0: %s\n",
    (a + 0 >= 120 ? "yes" : "no"), (m + 0 >= 60 ? "yes" : "no"), (w + 0 <= 25 ? "yes" : "no"),
    (b > 0 && g / b >= 1.0 ? "yes" : "no")
}'
