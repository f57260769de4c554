#!/usr/bin/env bash
# Writes the window tours' reference images again from what the tours show now: after a deliberate
# change of the look, run it, look at what changed (git diff shows the images) and commit them.
# Usage: tests/e2e/regenerate_references.sh [build folder] [pattern of test names]
# Every test labelled "window" whose name matches (all of them by default) runs once with
# KELVO_REFERENCIAS=escribir, so kelvo_capturas writes its key frames into tests/e2e/references/
# instead of comparing them; the route replays (label "content") keep no references and are left out.
set -u
build="${1:-build}"
pattern="${2:-.}"
here="$(cd "$(dirname "$0")" && pwd)"
KELVO_REFERENCIAS=escribir ctest --test-dir "$build" -L window -LE content -R "$pattern" -j "${KELVO_JOBS:-4}" --output-on-failure
rc=$?
git -C "$here" status --short -- references
exit $rc
