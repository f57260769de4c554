#!/usr/bin/env bash
# The real game, installed in a temporary folder (its data beside the executable), updates itself
# from the test server with auto-install on: it opens the title, checks, fetches the manifest's
# signature, downloads, verifies, replaces its executable with the served build (a script that
# writes a marker) and starts it. Manifests are signed with the release tool and the tests' own key,
# which the game is told to trust through KELVO_UPDATES_TEST_KEY (it does so only for a server on
# this machine). With hostile manifests, or with one unsigned, signed by another key or changed
# after signing, nothing is installed. Either way nothing changes outside the install folder and
# the update folder.
# Usage: self_update.sh <game binary> <test server script> <kelvo_firmar> <test key folder>
set -u
bin="$1"
server_script="$2"
signer="$3"
keys="$4"
source_root=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
server_pid=""
game=""
trap '[ -n "$game" ] && kill "$game" 2>/dev/null; [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$scratch"' EXIT

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 KELVO_UPDATES_AUTOAPPLY=1
export KELVO_UPDATES_TEST_KEY="$(cat "$keys/test_only_public_key.txt")"
unset KELVO_DATA_ROOT KELVO_USER_DIR
test_key="$keys/test_only_private_key.pem"
# A key pair of nobody the game trusts, made by the release tool as a release key would be.
"$signer" claves "$scratch/otra" otra >/dev/null || { echo "kelvo_firmar no hizo las claves"; exit 1; }
[ "$(stat -c %a "$scratch/otra/otra.key")" = 600 ] || { echo "la clave privada no es solo de su dueño"; exit 1; }

# The served build: a script that leaves a marker beside itself with the arguments it got.
build="$scratch/build.sh"
printf '#!/bin/sh\necho "actualizado $*" > "$(dirname "$0")/marcador"\n' >"$build"
build_sha=$(sha256sum "$build" | cut -d' ' -f1)
build_size=$(stat -c %s "$build")
other_sha=$(printf 'otra cosa' | sha256sum | cut -d' ' -f1)

# A fresh installed layout in $1: the game and its data, and a user folder that has been used.
make_layout() {
  mkdir -p "$1/install" "$1/xdg/kelvo" "$1/home"
  cp "$bin" "$1/install/kelvo"
  ln -s "$source_root/assets" "$1/install/assets"
  ln -s "$source_root/game" "$1/install/game"
  echo "alguien vive aquí" >"$1/home/nota.txt"
}

# Every path with its content digest, outside the install and update folders (and this test's own
# server folder and game log).
snapshot() {
  (cd "$1" && find . -path ./install -prune -o -path ./xdg/kelvo/updates -prune -o -path ./server -prune -o -path ./err.txt -prune -o -print | sort | while read -r p; do
    if [ -f "$p" ]; then echo "$p $(sha256sum <"$p" | cut -d' ' -f1)"; else echo "$p"; fi
  done)
}

# Starts the test server in $1 with one manifest body ($2) and its signature ($3: "firmado" by the
# test key, "sin firma", "otra clave", or "cambiado" after signing); sets $base.
start_server() {
  local dir="$1" manifest="$2" signature="${3:-firmado}"
  printf '%s' "$manifest" >"$dir/manifest.json"
  case "$signature" in
    firmado | cambiado) "$signer" firmar "$dir/manifest.json" "$test_key" >/dev/null ;;
    "otra clave") "$signer" firmar "$dir/manifest.json" "$scratch/otra/otra.key" >/dev/null ;;
  esac
  # The notes said "Prueba." when signed; a server now says otherwise.
  [ "$signature" = cambiado ] && sed -i 's/Prueba\./Prueba!/' "$dir/manifest.json"
  python3 - "$dir/routes.json" "$dir/manifest.json" "$build" <<'EOF'
import json, os, sys
routes = {"/api/updates/linux-x64": {"body_file": sys.argv[2]}, "/Kelvo-9.0.0.bin": {"body_file": sys.argv[3]}}
if os.path.exists(sys.argv[2] + ".sig"):
    routes["/api/updates/linux-x64.sig"] = {"body_file": sys.argv[2] + ".sig"}
json.dump(routes, open(sys.argv[1], "w"))
EOF
  python3 "$server_script" --routes "$dir/routes.json" --port-file "$dir/port" --log "$dir/requests.log" --lifetime 60 &
  server_pid=$!
  for _ in $(seq 1 100); do [ -s "$dir/port" ] && break; sleep 0.1; done
  base="http://127.0.0.1:$(cat "$dir/port")"
}

stop_server() {
  kill "$server_pid" 2>/dev/null
  wait "$server_pid" 2>/dev/null
  server_pid=""
}

manifest() {  # version sha256 size url fileName
  printf '{"version": "%s", "sha256": "%s", "size": %s, "url": "%s", "fileName": "%s", "notes": "Prueba."}' "$@"
}

fail() {
  echo "$1"
  [ -f "$2/err.txt" ] && cat "$2/err.txt"
  [ -f "$2/requests.log" ] && cat "$2/requests.log"
  exit 1
}

# --- the update that works ---
w="$scratch/bueno"
mkdir -p "$w/server"
make_layout "$w"
start_server "$w/server" "$(manifest 9.0.0 "$build_sha" "$build_size" /Kelvo-9.0.0.bin Kelvo-9.0.0.bin)"
before=$(snapshot "$w")
(cd "$w/home" && HOME="$w/home" XDG_DATA_HOME="$w/xdg" KELVO_UPDATES_URL="$base" timeout 40 "$w/install/kelvo" 2>"$w/err.txt")
rc=$?
[ $rc -eq 0 ] || fail "el juego terminó con código $rc" "$w"
for _ in $(seq 1 50); do [ -f "$w/install/marcador" ] && break; sleep 0.1; done
[ -f "$w/install/marcador" ] || fail "la versión nueva no se abrió" "$w"
cmp -s "$build" "$w/install/kelvo" || fail "el ejecutable no es la versión servida" "$w"
[ "$(stat -c %a "$w/install/kelvo")" = 755 ] || fail "el ejecutable nuevo no tiene el modo 755" "$w"
[ ! -e "$w/install/kelvo.new" ] || fail "quedó kelvo.new" "$w"
grep -q "^GET /api/updates/linux-x64 Kelvo/" "$w/server/requests.log" || fail "no consultó el servidor" "$w"
grep -q "^GET /api/updates/linux-x64.sig Kelvo/" "$w/server/requests.log" || fail "no pidió la firma" "$w"
grep -q "^GET /Kelvo-9.0.0.bin " "$w/server/requests.log" || fail "no descargó la versión" "$w"
[ "$before" = "$(snapshot "$w")" ] || fail "cambió algo fuera de las carpetas del juego y de actualizaciones" "$w"
echo "actualización instalada y abierta: $(cat "$w/install/marcador")"
stop_server

# --- hostile manifests: nothing is installed ---
# All but the last four are signed by the test key. The first five are refused on reading, with a
# log line; the next two are fetched and thrown away; the last four are a good manifest that is
# unsigned, signed by another key, changed after signing, or signed by the test key for a game not
# told to trust it: refused with a log line, never fetched.
good="$(manifest 9.0.0 "$build_sha" "$build_size" /Kelvo-9.0.0.bin Kelvo-9.0.0.bin)"
hostile=(
  "$(manifest 9.0.0 "$build_sha" "$build_size" http://example.org/Kelvo-9.0.0.bin Kelvo-9.0.0.bin)"
  "$(manifest 9.0.0 "$build_sha" "$build_size" http://127.0.0.1.evil.example/Kelvo-9.0.0.bin Kelvo-9.0.0.bin)"
  "$(manifest 9.0.0 "$build_sha" "$build_size" file:///etc/passwd Kelvo-9.0.0.bin)"
  "$(manifest 9.0.0 "$build_sha" "$build_size" /Kelvo-9.0.0.bin ../../install/kelvo)"
  "$(manifest 9.0.0 "$build_sha" "$build_size" /Kelvo-9.0.0.bin CON)"
  "$(manifest 9.0.0 "$other_sha" "$build_size" /Kelvo-9.0.0.bin Kelvo-9.0.0.bin)"
  "$(manifest 9.0.0 "$build_sha" 10 /Kelvo-9.0.0.bin Kelvo-9.0.0.bin)"
  "$good"
  "$good"
  "$good"
  "$good"
)
signatures=(firmado firmado firmado firmado firmado firmado firmado "sin firma" "otra clave" cambiado "clave de prueba")
for i in "${!hostile[@]}"; do
  w="$scratch/hostil-$i"
  mkdir -p "$w/server"
  make_layout "$w"
  trust="$KELVO_UPDATES_TEST_KEY"
  if [ "${signatures[$i]}" = "clave de prueba" ]; then
    start_server "$w/server" "${hostile[$i]}" firmado
    trust=""
  else
    start_server "$w/server" "${hostile[$i]}" "${signatures[$i]}"
  fi
  before=$(snapshot "$w")
  (cd "$w/home" && HOME="$w/home" XDG_DATA_HOME="$w/xdg" KELVO_UPDATES_URL="$base" KELVO_UPDATES_TEST_KEY="$trust" exec "$w/install/kelvo" 2>"$w/err.txt") &
  game=$!
  # The check, and any download, are over well within this.
  sleep 5
  kill -0 $game 2>/dev/null || fail "manifiesto $i: el juego no siguió en marcha" "$w"
  kill -TERM $game
  wait $game
  game=""
  grep -q "^GET /api/updates/linux-x64 " "$w/server/requests.log" || fail "manifiesto $i: no consultó el servidor" "$w"
  cmp -s "$bin" "$w/install/kelvo" || fail "manifiesto $i: el ejecutable cambió" "$w"
  [ ! -e "$w/install/marcador" ] && [ ! -e "$w/install/kelvo.new" ] || fail "manifiesto $i: se instaló algo" "$w"
  [ -z "$(ls -A "$w/xdg/kelvo/updates" 2>/dev/null)" ] || fail "manifiesto $i: quedó una descarga" "$w"
  [ "$before" = "$(snapshot "$w")" ] || fail "manifiesto $i: cambió algo fuera de las carpetas del juego" "$w"
  if [ "$i" -lt 5 ]; then
    grep -q "el manifiesto se rechaza" "$w/err.txt" || fail "manifiesto $i: ninguna línea del rechazo" "$w"
    ! grep -q "^GET /Kelvo-9.0.0.bin " "$w/server/requests.log" || fail "manifiesto $i: se descargó" "$w"
    echo "manifiesto $i rechazado: $(grep "el manifiesto se rechaza" "$w/err.txt" | head -1)"
  elif [ "$i" -lt 7 ]; then
    grep -q "^GET /Kelvo-9.0.0.bin " "$w/server/requests.log" || fail "manifiesto $i: no se descargó" "$w"
    echo "manifiesto $i: la descarga se descartó"
  else
    # Asked once, refused once: one line, and nothing fetched.
    [ "$(grep -c "^GET /api/updates/linux-x64.sig " "$w/server/requests.log")" = 1 ] || fail "manifiesto $i: no pidió su firma una vez" "$w"
    [ "$(grep -c "el manifiesto de la versión 9.0.0 se rechaza: .*firma" "$w/err.txt")" = 1 ] || fail "manifiesto $i (${signatures[$i]}): no hay una línea del rechazo de la firma" "$w"
    ! grep -q "^GET /Kelvo-9.0.0.bin " "$w/server/requests.log" || fail "manifiesto $i: se descargó sin firma válida" "$w"
    echo "manifiesto ${signatures[$i]} rechazado: $(grep "se rechaza" "$w/err.txt" | head -1)"
  fi
  stop_server
  rm -rf "$w"
done
echo "actualización de extremo a extremo correcta"
