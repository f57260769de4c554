#!/usr/bin/env bash
# Writes tests/game/levels/readability/below_floor.txt again from the rooms as they read now: the
# quick check (kelvo_legibilidad --rapida) as set by default, with reduced motion and in assist mode;
# a reading below the floor with one of those settings only is listed with its mark. Look at what
# git diff shows before committing: a new line is a reading that got worse.
# Usage: tools/legibilidad/rewrite_below_floor.sh [build folder]
set -eu
build="${1:-build}"
here="$(cd "$(dirname "$0")/../.." && pwd)"
list="$here/tests/game/levels/readability/below_floor.txt"
tool="$build/tools/legibilidad/kelvo_legibilidad"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One "painting room kind «name»" a line, from the tool's lines below the floor.
keys() {
    grep -E '^[a-z_]+ [a-z0-9_]+: ' "$1" | sed -E 's/^([a-z_]+) ([^:]+): (.*) «(.*)» \(fila.*/\1 \2 \3 «\4»/' | LC_ALL=C sort -u
}
for setting in "" --calma --asistencia; do
    name="${setting#--}"
    LP_NUM_THREADS="${LP_NUM_THREADS:-4}" "$tool" --rapida $setting >"$work/run_${name:-normal}.txt" || true
    keys "$work/run_${name:-normal}.txt" >"$work/keys_${name:-normal}"
done
{
    sed -n '/^#/p' "$list"
    {
        cat "$work/keys_normal"
        LC_ALL=C comm -13 "$work/keys_normal" "$work/keys_calma" | sed 's/$/ (calma)/'
        LC_ALL=C comm -13 "$work/keys_normal" "$work/keys_asistencia" | sed 's/$/ (asistencia)/'
    } | LC_ALL=C sort
} >"$work/list"
mv "$work/list" "$list"
for name in normal calma asistencia; do tail -n 1 "$work/run_$name.txt"; done
git -C "$here" diff --stat -- "$list"
