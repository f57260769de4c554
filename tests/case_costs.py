#!/usr/bin/env python3
"""Writes tests/case_costs.txt from the timings of whole runs: the tests that took longer than a few
seconds, each with the longest time it took in any of the runs given (the plain and the sanitized
build time different tests: each build's ctest orders its own by the same list).

Usage: case_costs.py <pruebas.xml>... > tests/case_costs.txt
(pruebas.xml is what `make test` leaves in each build folder, ctest's --output-junit.)
"""

import re
import sys
import xml.etree.ElementTree as ET

# Shorter tests are not worth ordering: they fill the gaps wherever they start.
SHORTEST = 8.0

HEADER = """\
# How long the slow tests take, in seconds (the longest of a plain and a sanitized `make test` of a
# fresh clone), written by tests/case_costs.py. ctest starts the costliest first when its build folder
# has no timings of its own yet; a test missing here keeps the cost of its folder (0 for most), so
# a new slow test belongs here: with no cost it would start among the last and run on alone.
# <seconds> <ctest name, a parameterised case's without its "  # GetParam() = ..." note>
"""


def main():
    longest = {}
    for path in sys.argv[1:]:
        for case in ET.parse(path).getroot().iter("testcase"):
            name = re.sub(r"  #.*$", "", case.get("name", ""))
            seconds = float(case.get("time", "0"))
            longest[name] = max(seconds, longest.get(name, 0.0))
    sys.stdout.write(HEADER)
    for name, seconds in sorted(longest.items(), key=lambda kv: (-kv[1], kv[0])):
        if seconds >= SHORTEST:
            sys.stdout.write(f"{round(seconds)} {name}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
