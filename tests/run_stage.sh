#!/usr/bin/env bash
# One stage of `make test`: says when it starts, runs it, and says how long it took and how it ended.
#   run_stage.sh [--log FILE] <name> <command>...
#   run_stage.sh [--log FILE] <name> --ctest <build folder> [ctest options]...
# With --log the stage's own output goes to FILE (stages that run side by side would mix theirs), and
# only its first and last lines reach the screen; a failed build stage shows the end of its log.
# A ctest stage that fails prints, at its end, the name and the output of each failed test, so they
# stay on screen instead of scrolling away among the passes.
set -u
log=""
if [ "${1:-}" = "--log" ]; then
  log="$2"
  shift 2
fi
name="$1"
shift
here="$(cd "$(dirname "$0")" && pwd)"
echo "== $name: empieza ($(date +%H:%M:%S))${log:+; su salida en $log}"
start=$(date +%s)
junit=""
if [ "${1:-}" = "--ctest" ]; then
  folder="$2"
  shift 2
  junit="$(cd "$folder" && pwd)/pruebas.xml"
  rm -f "$junit"
  set -- ctest --test-dir "$folder" --output-on-failure --output-junit "$junit" "$@"
fi
if [ -n "$log" ]; then
  mkdir -p "$(dirname "$log")"
  "$@" > "$log" 2>&1
else
  "$@"
fi
rc=$?
if [ $rc -ne 0 ]; then
  if [ -n "$junit" ] && [ -f "$junit" ]; then
    python3 "$here/failed_tests.py" "$junit"
  elif [ -n "$log" ]; then
    echo "---- lo último de $log ----"
    tail -n 40 "$log"
  fi
fi
secs=$(( $(date +%s) - start ))
if [ $rc -eq 0 ]; then
  echo "== $name: correcto en ${secs} s"
else
  echo "== $name: FALLÓ (código $rc) en ${secs} s"
fi
exit $rc
