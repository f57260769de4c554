#!/usr/bin/env python3
"""Prints the name and the output of each failed test of the ctest JUnit reports (--output-junit)
named; a report that is not there (its stage did not run) is passed over."""

import os
import sys
import xml.etree.ElementTree as ET

# A test's output past this many lines is cut from the top: its end says what went wrong.
MAX_LINES = 80


def main():
    failed = []
    for report in sys.argv[1:]:
        if not os.path.exists(report):
            continue
        root = ET.parse(report).getroot()
        failed += [c for c in root.iter("testcase") if c.get("status") == "fail" or c.find("failure") is not None]
    if not failed:
        return 0
    print("\n==== " + ("1 prueba falló" if len(failed) == 1 else f"{len(failed)} pruebas fallaron") + " ====")
    for case in failed:
        out = case.findtext("system-out") or ""
        lines = out.rstrip().splitlines()
        print(f"\n---- {case.get('name')} ({case.get('time', '?')} s) ----")
        if len(lines) > MAX_LINES:
            print(f"[... {len(lines) - MAX_LINES} líneas antes ...]")
            lines = lines[-MAX_LINES:]
        print("\n".join(lines))
    print("\n==== fallaron: " + " ".join(c.get("name") for c in failed) + " ====")
    return 0


if __name__ == "__main__":
    sys.exit(main())
