#!/usr/bin/env python3
"""Checks the #include lines of src/ and include/ against the layers of ARCHITECTURE.md.

A folder may include its own headers and those of the folders below it, never those above or
beside it. Public headers (include/zuveza/) belong to the layer that implements them and include
only public headers. The Basic engine includes nothing of the rest; its private folders are its
own. Exits 1 and names every offending line.
"""
import pathlib
import re
import sys

# Lowest first. Folders of one rank stand beside each other and include neither way.
RANKS = {
    "frame": 0,
    "platform": 1,
    "store": 2,
    "exchange": 2,
    "windows": 3,
    "engine": 4,
    "studio": 4,
    "model": 5,
    "cli": 6,
    "com": 6,
}

# The layer of each public header.
PUBLIC = {
    "error.h": "frame",
    "error_numbers.h": "frame",
    "error_numbers.def": "frame",
    "ref.h": "frame",
    "variant.h": "frame",
    "keyed_collection.h": "frame",
    "variable_types.h": "frame",
    "engine_modes.h": "frame",
    "presenter.h": "frame",
    "version.h": "frame",
    "program_table.h": "store",
    "window_server.h": "windows",
    "calc_extension.h": "engine",
    "redovo_dedediravo.h": "model",
    "calc_programs.h": "model",
    "calc_program.h": "model",
    "program_variables.h": "model",
    "program_variable.h": "model",
    "zuveza.h": "model",
}

# Who may use the Basic engine's public API.
BASIC_USERS = {"engine", "studio", "cli", "com"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of_include(target):
    head, _, rest = target.partition("/")
    if head == "zuveza":
        return PUBLIC.get(rest, "?public")
    if head == "zuvbasic":
        return "zuvbasic"
    return head


def check(root):
    problems = []
    src = root / "src"
    for path in sorted(list(src.rglob("*")) + list((root / "include").rglob("*"))):
        if path.suffix not in {".h", ".cpp", ".def", ".c"} or not path.is_file():
            continue
        rel = path.relative_to(root)
        if rel.parts[0] == "include":
            name = "/".join(rel.parts[2:])
            owner = PUBLIC.get(name)
            if owner is None:
                problems.append(f"{rel}: a public header with no layer (add it to PUBLIC)")
                continue
            public = True
        else:
            owner = rel.parts[1]
            public = False
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            where = f"{rel}:{number}: includes \"{target}\""
            if owner == "basic":
                head = target.split("/")[0]
                if head in RANKS or head == "zuveza" or head in {"support"}:
                    problems.append(f"{where}: the Basic engine includes nothing of the rest")
                continue
            used = layer_of_include(target)
            if used == "zuvbasic":
                if owner not in BASIC_USERS or public:
                    problems.append(f"{where}: only {sorted(BASIC_USERS)} use the Basic engine")
                continue
            if used not in RANKS:
                if "/" in target:
                    problems.append(f"{where}: not a layer of src/ (basic's private folders "
                                    "are its own)")
                continue
            if public and not target.startswith("zuveza/"):
                problems.append(f"{where}: a public header includes only public headers")
                continue
            if owner not in RANKS:
                problems.append(f"{rel}: folder {owner} has no layer (add it to RANKS)")
                break
            if used != owner and RANKS[used] >= RANKS[owner]:
                problems.append(f"{where}: {owner} may not use {used} (above or beside it)")
    return problems


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"layer check: {len(problems)} include(s) break the layers of ARCHITECTURE.md")
        return 1
    print("layer check: every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
