#!/usr/bin/env python3
"""Checks that includes between the folders of src/ run one way only.

Each folder may include the folders below it in the order given on the command line (lowest
first) and never one above it, so no include runs both ways between two folders. The Qt-free
folders must come before every Qt folder. Exit status 1 names each include that breaks the order.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/[^"]+"', re.MULTILINE)


def main() -> int:
    src = pathlib.Path(sys.argv[1])
    order = sys.argv[2:]
    rank = {folder: i for i, folder in enumerate(order)}
    faults = []
    for folder in sorted(p for p in src.iterdir() if p.is_dir()):
        if folder.name not in rank:
            faults.append(f"{folder.name}: folder missing from the layer order")
            continue
        for source in sorted(folder.rglob("*")):
            if source.suffix not in (".h", ".cpp"):
                continue
            for target in INCLUDE.findall(source.read_text(encoding="utf-8", errors="replace")):
                if target in rank and rank[target] > rank[folder.name]:
                    faults.append(f"{source.relative_to(src)} includes {target}/, a higher layer")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
