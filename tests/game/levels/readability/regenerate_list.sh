#!/usr/bin/env bash
# Writes below_floor.txt again from the readability check over every packaged room (each painting
# measured in a process of its own, side by side), keeping the file's heading. Run it after a change
# that mends readings (or redraws rooms), look at what left and what came into the list, and commit
# it with the change that explains it.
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
for dir in "$root"/game/cuadros/*/; do
  id=$(basename "$dir")
  case "$id" in _*) continue ;; esac
  [ -f "$dir/cuadro.json" ] || continue
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$tool" --rapida --cuadro="$id" > "$work/$id.txt" 2> "$work/$id.err" &
done
failed=0
for job in $(jobs -p); do wait "$job" || [ $? -eq 1 ] || failed=1; done
[ $failed -eq 0 ] || { cat "$work"/*.err; echo "la medida no se pudo hacer"; exit 2; }
# "taller sala_01: salida «salida» (fila 20, columna 100): 2,22" -> "taller sala_01 salida «salida»"
{
  grep '^#' "$list"
  cat "$work"/*.txt | sed -n 's/^\([^ :]*\) \([^ :]*\): \(.*»\) (fila .*$/\1 \2 \3/p' | LC_ALL=C sort -u
} > "$work/list"
mv "$work/list" "$list"
echo "$(grep -vc '^#' "$list") lecturas bajo el suelo en $list"
