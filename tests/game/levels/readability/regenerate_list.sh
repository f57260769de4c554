#!/usr/bin/env bash
# Writes below_floor.txt again from the readability check over every packaged room (each painting
# measured in a process of its own, side by side), keeping the file's heading: as the game is set by
# default, then with reduced motion and in assist mode, where a reading below the floor with that
# setting only is listed with its mark. Run it after a change that mends readings (or redraws rooms),
# look at what left and what came into the list, and commit it with the change that explains it.
# Usage: tests/game/levels/readability/regenerate_list.sh <build folder>
set -eu
build="${1:?usage: $0 <build folder>}"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../../.." && pwd)"
tool="$build/tools/legibilidad/kelvo_legibilidad"
[ -x "$tool" ] || { echo "falta $tool: compila la carpeta $build primero"; exit 2; }
list="$here/below_floor.txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One setting over every painting side by side, into $work/<setting>.keys:
# "taller sala_01: salida «salida» (fila 20, columna 100): 2,22" -> "taller sala_01 salida «salida»"
measure() {
  local name="$1" switch="$2"
  mkdir -p "$work/$name"
  for dir in "$root"/game/cuadros/*/; do
    id=$(basename "$dir")
    case "$id" in _*) continue ;; esac
    [ -f "$dir/cuadro.json" ] || continue
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$tool" --rapida $switch --cuadro="$id" > "$work/$name/$id.txt" 2> "$work/$name/$id.err" &
  done
  failed=0
  for job in $(jobs -p); do wait "$job" || [ $? -eq 1 ] || failed=1; done
  [ $failed -eq 0 ] || { cat "$work/$name"/*.err; echo "la medida no se pudo hacer"; exit 2; }
  cat "$work/$name"/*.txt | sed -n 's/^\([^ :]*\) \([^ :]*\): \(.*»\) (fila .*$/\1 \2 \3/p' | LC_ALL=C sort -u > "$work/$name.keys"
}
measure normal ""
measure calma --calma
measure asistencia --asistencia
{
  grep '^#' "$list"
  {
    cat "$work/normal.keys"
    LC_ALL=C comm -13 "$work/normal.keys" "$work/calma.keys" | sed 's/$/ (calma)/'
    LC_ALL=C comm -13 "$work/normal.keys" "$work/asistencia.keys" | sed 's/$/ (asistencia)/'
  } | LC_ALL=C sort
} > "$work/list"
mv "$work/list" "$list"
echo "$(grep -vc '^#' "$list") lecturas bajo el suelo en $list"
