#!/usr/bin/env python3
"""Prints the include graph of the game's top-level modules and fails on a circle.

A module is a folder directly under game/ (game/levels, game/fx, ...); the files at game/'s own top
(start-up and the registration list) are the module "game". Every `#include "game/..."` of a tracked
.cpp or .h under game/ is an edge from its file's module to the included file's module. The graph is
printed one module a line, lowest first, with the modules it includes and how many includes make
each edge. A circle (modules that include each other, directly or round a loop) is printed with one
include that makes each of its edges, and the exit status is 1; otherwise 0.

Usage: tools/module_graph.py [REPO]   (REPO: the repository's top folder; by default this file's)
"""

import os
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"(game/[^"]+)"')


def module_of(path):
    parts = path.split("/")
    return parts[1] if len(parts) > 2 else "game"


def read_edges(repo):
    files = subprocess.run(["git", "-C", repo, "ls-files", "-co", "--exclude-standard", "game"], check=True,
                           capture_output=True, text=True).stdout.split()
    edges = {}
    for f in files:
        if not f.endswith((".cpp", ".h")) or not os.path.isfile(os.path.join(repo, f)):
            continue
        src = module_of(f)
        edges.setdefault(src, {})
        with open(os.path.join(repo, f), encoding="utf-8", errors="replace") as text:
            for line in text:
                m = INCLUDE.match(line)
                if not m:
                    continue
                dst = module_of(m.group(1))
                edges.setdefault(dst, {})
                if dst != src:
                    edges[src].setdefault(dst, []).append((f, m.group(1)))
    return edges


def circles(edges):
    """The strongly connected groups of more than one module (Tarjan's algorithm)."""
    index, low, on_stack, stack, out = {}, {}, set(), [], []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                out.append(sorted(group))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return out


def depth_order(edges):
    """Modules by how far they stand above the ground (a module that includes none is 0)."""
    depth = {}

    def d(v, seen=()):
        if v in depth:
            return depth[v]
        if v in seen:
            return 0
        depth[v] = 1 + max((d(w, seen + (v,)) for w in edges[v]), default=-1)
        return depth[v]

    for v in edges:
        d(v)
    return sorted(edges, key=lambda v: (depth[v], v)), depth


def main():
    repo = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    edges = read_edges(repo)
    order, depth = depth_order(edges)
    for v in order:
        outs = ", ".join("%s (%d)" % (w, len(edges[v][w])) for w in sorted(edges[v], key=lambda w: (depth[w], w)))
        print("%-12s %d -> %s" % (v, depth[v], outs or "-"))
    found = circles(edges)
    for group in found:
        print("\nCírculo de inclusiones entre %s:" % ", ".join(group))
        for v in group:
            for w in sorted(edges[v]):
                if w in group:
                    f, inc = edges[v][w][0]
                    print("  %s -> %s: %s incluye %s" % (v, w, f, inc))
    if found:
        return 1
    print("\nSin círculos entre los módulos del juego.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
