#!/usr/bin/env python3
"""Lists the cases of one GoogleTest program as CTest tests, one test a case.

A program holds the tests of a whole layer, and its folders ask for different surroundings (a data
root, a video driver, no leak check for the GL tests, a label). The program itself says which file
each case is written in (`--gtest_list_tests --gtest_output=json`), and the table that CMake wrote
says what each file asks for, so every case gets the properties of its own file.

Usage: discover_tests.py <program> <table> <ctest file> <source root> <build root> <working folder>
                         [<costs>]
The table has one file a line: its path from the source root, then tab-separated properties
(ENVIRONMENT=<a;b>, LABELS=<a;b>, FIXTURES_SETUP=..., FIXTURES_REQUIRED=..., TIMEOUT=...). GROUP=<regex>
is no property: "{group}" in the others stands for what its first group matches in the case's name
(the painting of a parameterised case, say), so the cases of one file can set up fixtures of their own.

The costs (tests/case_costs.txt) give the slow cases their COST, so that a ctest with no timings of its
own yet starts them first; a case listed there takes that cost over its file's.
"""

import json
import os
import re
import subprocess
import sys
import tempfile


# What GoogleTest prints for a skipped case, as a regular expression.
SKIPPED = r"\[  SKIPPED \]"


def bracket(text):
    """A CMake bracket argument that holds `text` as it is."""
    eq = "="
    while f"]{eq}]" in text:
        eq += "="
    return f"[{eq}[{text}]{eq}]"


def read_table(path):
    rows = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            cells = line.split("\t")
            props = {}
            for cell in cells[1:]:
                key, _, value = cell.partition("=")
                props[key] = value
            rows[os.path.normpath(cells[0])] = props
    return rows


def ctest_names(listing):
    """The CTest name and the filter of each case, in the order the program lists them, named as
    CMake's own GoogleTest discovery names them (values and types of parameterised cases shown)."""
    names = []
    suite = pretty_suite = template = None
    for line in listing.splitlines():
        if not line.strip() or line.startswith("Running main()"):
            continue
        if not line.startswith("  "):
            suite = re.sub(r"\.( *#.*)?$", "", line)
            if "#" in line:
                pretty_suite = re.sub(r"/.*", "", line)
                type_parameter = re.sub(r".*/[0-9]+[ .#]+TypeParam = (.*)", r"\1", line)
                template = "{suite}.{test}<" + type_parameter.replace("{", "{{").replace("}", "}}") + ">"
            else:
                pretty_suite = suite
                template = "{suite}.{test}"
            pretty_suite = re.sub(r"^DISABLED_", "", pretty_suite)
            continue
        test = line.strip()
        if "#" in test:
            pretty_test = re.sub(r"/[0-9]+[ #]+GetParam\(\) = ", "/", test)
        else:
            pretty_test = re.sub(r" +#.*", "", test)
        pretty_test = re.sub(r"^DISABLED_", "", pretty_test)
        test = re.sub(r" +#.*", "", test)
        names.append((template.format(suite=pretty_suite, test=pretty_test), f"{suite}.{test}"))
    return names


def read_costs(path):
    """Seconds by test name (a parameterised case's name without its "  # GetParam() = ..." note)."""
    costs = {}
    if not path or not os.path.exists(path):
        return costs
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            seconds, _, name = line.partition(" ")
            costs[name.strip()] = seconds
    return costs


def plain_name(name):
    return re.sub(r"  #.*$", "", name)


def relative_source(file, root, build):
    # The compiler sees the sources either by their absolute path or, through the compiler cache,
    # relative to the build folder it runs in.
    path = file if os.path.isabs(file) else os.path.join(build, file)
    return os.path.relpath(os.path.normpath(path), root)


def main():
    program, table, out, root, build, work = sys.argv[1:7]
    costs = read_costs(sys.argv[7] if len(sys.argv) > 7 else "")
    rows = read_table(table)
    with tempfile.TemporaryDirectory() as tmp:
        listing = os.path.join(tmp, "lista.json")
        run = subprocess.run([program, "--gtest_list_tests", f"--gtest_output=json:{listing}"],
                             cwd=work, capture_output=True, text=True, timeout=120)
        if run.returncode != 0 or not os.path.exists(listing):
            sys.stderr.write(f"{program} no pudo listar sus pruebas (código {run.returncode}):\n")
            sys.stderr.write(run.stdout + run.stderr)
            return 1
        with open(listing, encoding="utf-8") as f:
            suites = json.load(f)["testsuites"]

    files = {}
    for suite in suites:
        for case in suite["testsuite"]:
            files[f"{suite['name']}.{case['name']}"] = case.get("file", "")

    lines = []
    unknown = set()
    count = 0
    for name, case in ctest_names(run.stdout):
        source = relative_source(files.get(case, ""), root, build)
        props = rows.get(source)
        if props is None:
            unknown.add(source)
            props = {}
        lines.append(f"add_test({bracket(name)} {bracket(program)} {bracket('--gtest_filter=' + case)} "
                     "--gtest_also_run_disabled_tests)")
        settings = [f"WORKING_DIRECTORY {bracket(work)}", f"SKIP_REGULAR_EXPRESSION {bracket(SKIPPED)}"]
        if plain_name(name) in costs:
            props = dict(props, COST=costs[plain_name(name)])
        group = ""
        if props.get("GROUP"):
            found = re.search(props["GROUP"], name)
            group = found.group(1) if found else ""
        for key, value in sorted(props.items()):
            if value and key != "GROUP":
                settings.append(f"{key} {bracket(value.replace('{group}', group))}")
        lines.append(f"set_tests_properties({bracket(name)} PROPERTIES {' '.join(settings)})")
        count += 1
    if unknown:
        # A case in a file no folder listed (a helper header, say) still runs, with no properties.
        sys.stderr.write(f"{os.path.basename(program)}: casos en ficheros sin fila: {', '.join(sorted(unknown))}\n")
    with open(out + ".tmp", "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    os.replace(out + ".tmp", out)
    print(f"{os.path.basename(program)}: {count} pruebas")
    return 0


if __name__ == "__main__":
    sys.exit(main())
