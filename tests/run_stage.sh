#!/usr/bin/env bash
# One stage of `make test`: says when it starts, runs it, and says how long it took and how it ended.
#   run_stage.sh <name> <command>...
#   run_stage.sh <name> --ctest <build folder> [ctest options]...
# A ctest stage that fails prints again, at its end, the name and the output of each failed test, so
# they stay on screen above the failure line instead of scrolling away among the passes.
set -u
name="$1"
shift
echo "== $name: empieza ($(date +%H:%M:%S))"
start=$(date +%s)
if [ "${1:-}" = "--ctest" ]; then
  folder="$2"
  shift 2
  junit="$(cd "$folder" && pwd)/pruebas.xml"
  rm -f "$junit"
  ctest --test-dir "$folder" --output-on-failure --output-junit "$junit" "$@"
  rc=$?
  if [ $rc -ne 0 ] && [ -f "$junit" ]; then
    python3 "$(dirname "$0")/failed_tests.py" "$junit"
  fi
else
  "$@"
  rc=$?
fi
secs=$(( $(date +%s) - start ))
if [ $rc -eq 0 ]; then
  echo "== $name: correcto en ${secs} s"
else
  echo "== $name: FALLÓ (código $rc) en ${secs} s"
fi
exit $rc
