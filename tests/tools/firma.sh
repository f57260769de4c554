#!/usr/bin/env bash
# The release signing tool: a new key pair is private to its owner and never overwrites one; a
# manifest signed by two keys is accepted with either public key, and by neither once changed; a
# file that is no private key signs nothing. Usage: firma.sh <kelvo_firmar>
set -u
tool="$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "$1"; exit 1; }

out=$("$tool" claves "$scratch/claves" a) || fail "claves no terminó bien"
"$tool" claves "$scratch/claves" b >/dev/null || fail "la segunda clave no se hizo"
[ "$(stat -c %a "$scratch/claves")" = 700 ] || fail "la carpeta de las claves no es solo de su dueño"
[ "$(stat -c %a "$scratch/claves/a.key")" = 600 ] || fail "la clave privada no es solo de su dueño"
grep -q "^$(cat "$scratch/claves/a.pub")\$" <<<"$out" || fail "no escribió la clave pública que dice"
grep -qE '^[0-9a-f]{64}$' "$scratch/claves/a.pub" || fail "la clave pública no son 64 cifras hexadecimales"

# Never over an existing key: the release key must survive a slip of the hand.
cp "$scratch/claves/a.key" "$scratch/antes.key"
"$tool" claves "$scratch/claves" a >/dev/null 2>&1 && fail "sobrescribió una clave"
cmp -s "$scratch/antes.key" "$scratch/claves/a.key" || fail "la clave privada cambió"

printf '{"version": "9.0.0"}' >"$scratch/m.json"
"$tool" firmar "$scratch/m.json" "$scratch/claves/a.key" "$scratch/claves/b.key" >/dev/null || fail "firmar no terminó bien"
[ "$(wc -l <"$scratch/m.json.sig")" = 2 ] || fail "no hay una línea de firma por clave"
for k in a b; do
  "$tool" comprobar "$scratch/m.json" "$scratch/claves/$k.pub" >/dev/null || fail "la firma no vale con la clave $k"
done
"$tool" comprobar "$scratch/m.json" "$(cat "$scratch/claves/b.pub")" >/dev/null || fail "no admite la clave escrita en la orden"
# Signed by keys the game does not ship: the game's own list refuses it.
"$tool" comprobar "$scratch/m.json" >/dev/null 2>&1 && fail "las claves del juego admitieron una firma ajena"
printf '{"version": "9.0.1"}' >"$scratch/m.json"
"$tool" comprobar "$scratch/m.json" "$scratch/claves/a.pub" >/dev/null 2>&1 && fail "admitió un manifiesto cambiado tras firmarlo"

rm "$scratch/m.json.sig"
"$tool" firmar "$scratch/m.json" "$scratch/claves/a.pub" >/dev/null 2>&1 && fail "firmó con una clave pública"
[ ! -e "$scratch/m.json.sig" ] || fail "escribió una firma sin clave privada"
"$tool" >/dev/null 2>&1
[ $? = 2 ] || fail "una orden mal escrita no da el código 2"
echo "kelvo_firmar: correcto"
