#!/usr/bin/env python3
"""Prints the name and the output of each failed test of a ctest JUnit report (--output-junit)."""

import sys
import xml.etree.ElementTree as ET

# A test's output past this many lines is cut from the top: its end says what went wrong.
MAX_LINES = 80


def main():
    root = ET.parse(sys.argv[1]).getroot()
    failed = [c for c in root.iter("testcase") if c.get("status") == "fail" or c.find("failure") is not None]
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
