#!/usr/bin/env python3
"""Checks that no two resource files of the sources give out the same resource path.

Usage: check-resources.py <source root>

The toolkit keeps one file per resource path: when two libraries each compile in a file under the same path,
which one the program shows depends on the order the libraries registered their resources in, and that differs
between a static and a shared build. Reads every .qrc below the root (build folders aside), with its prefixes and
aliases, and prints one line for each path given out by more than one entry. Exits with 1 when there is any.
"""

import os
import sys
import xml.etree.ElementTree as ET


def resource_paths(qrc):
    """(resource path, file) of every entry of one .qrc file."""
    entries = []
    for resource in ET.parse(qrc).getroot().iter("qresource"):
        prefix = resource.get("prefix", "/").strip("/")
        for entry in resource.iter("file"):
            name = entry.get("alias") or entry.text.strip()
            entries.append(("/" + "/".join(p for p in (prefix, name) if p), entry.text.strip()))
    return entries


def main():
    root = os.path.abspath(sys.argv[1])
    given = {}
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not d.startswith(("build", ".")))
        for name in sorted(files):
            if name.endswith(".qrc"):
                qrc = os.path.join(folder, name)
                for path, source in resource_paths(qrc):
                    given.setdefault(path, []).append(os.path.relpath(qrc, root) + ": " + source)
    clashes = {path: sources for path, sources in given.items() if len(sources) > 1}
    for path in sorted(clashes):
        print(":" + path + " is given out by " + ", ".join(clashes[path]))
    return 1 if clashes else 0


if __name__ == "__main__":
    sys.exit(main())
