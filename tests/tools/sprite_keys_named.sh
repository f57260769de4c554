#!/usr/bin/env bash
# Every sprite key that the game's code and data name ("folder/name" in a sprite folder) must be in
# the sprite manifest. Keys built at run time (with a number appended) are checked by the painter's
# own key list test instead.
set -u
root="$1"
manifest="$root/assets/sprites/sprites.json"
keys=$(grep -oE '^ *"[a-z_]+/[a-z_0-9]+": *\{' "$manifest" | grep -oE '[a-z_]+/[a-z_0-9]+' | sort -u)
folders=$(printf '%s\n' "$keys" | cut -d/ -f1 | sort -u)
missing=0
checked=0
while read -r key; do
  folder=${key%%/*}
  printf '%s\n' "$folders" | grep -qx "$folder" || continue
  checked=$((checked + 1))
  if ! printf '%s\n' "$keys" | grep -qx "$key"; then
    echo "falta en el manifiesto: $key ($(grep -rlE "\"$key\"" "$root/game" | head -1))"
    missing=$((missing + 1))
  fi
done < <(grep -rhoE '"[a-z_]+/[a-z_0-9]+"' --include=*.cpp --include=*.h --include=*.json "$root/game" | tr -d '"' | sort -u)
echo "claves comprobadas: $checked, que faltan: $missing"
[ "$missing" -eq 0 ]
