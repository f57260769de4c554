#!/usr/bin/env bash
# Proves that tools/module_graph.py bites: in a scratch repository where two game modules include
# each other, it names the circle and fails; with the back edge taken out it passes.
set -u -o pipefail
tool=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/game/levels" "$dir/game/core"
printf '#include "game/core/settings.h"\n' > "$dir/game/levels/level_room.h"
printf '#include "game/levels/level_room.h"\n' > "$dir/game/core/settings.h"
git -C "$dir" init -q && git -C "$dir" add -A
if out=$(python3 "$tool" "$dir"); then
    printf '%s\n' "$out"
    echo "FALLO: el grafo de módulos no vio el círculo entre core y levels."
    exit 1
fi
grep -q "Círculo de inclusiones entre core, levels" <<<"$out" || { printf '%s\n' "$out"; echo "FALLO: no nombra el círculo."; exit 1; }
printf '\n' > "$dir/game/core/settings.h"
if ! out=$(python3 "$tool" "$dir"); then
    printf '%s\n' "$out"
    echo "FALLO: sin el círculo el grafo debía pasar."
    exit 1
fi
echo "BIEN: el grafo de módulos falla con un círculo y pasa sin él."
