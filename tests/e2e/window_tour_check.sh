#!/usr/bin/env bash
# Runs one window tour under Xvfb, then judges its shots in one process (kelvo_capturas): every named
# shot saved and far from blank, no two alike, each key frame true to its reference.
# Usage: window_tour_check.sh <tours program> <tour> <shot folder> <checker> <references> [<key>...] -- <shot>...
set -u
bin="$1"
tour="$2"
out="$3"
check="$4"
refs="$5"
shift 5
rm -rf "$out" && mkdir -p "$out"
# A tour may rescue sketches and take easel pieces: its progress goes to a folder of its own.
KELVO_USER_DIR=$(mktemp -d)
export KELVO_USER_DIR
trap 'rm -rf "$KELVO_USER_DIR"' EXIT
timeout "${KELVO_TOUR_SEGUNDOS:-290}" xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x720x24" "$bin" "$tour" "$out"
rc=$?
if [ $rc -eq 124 ]; then echo "el recorrido $tour no terminó en ${KELVO_TOUR_SEGUNDOS:-290} s"; exit 1; fi
if [ $rc -ne 0 ]; then echo "el recorrido $tour terminó con código $rc"; exit 1; fi
"$check" "$out" "$refs" "$@" || { echo "capturas en $out"; exit 1; }
