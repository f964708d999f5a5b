#!/usr/bin/env python3
"""Writes content.list for the phone build (android/app/build.gradle runs it).

    content_list.py CONTENT-DIR OUT-FILE VERSION-CODE

The first line is "version <VERSION-CODE>-<digest>": the digest covers every
listed path and its bytes, so the game unpacks its content again after any
change of it, even within one version code. Then one path per line, relative
to CONTENT-DIR, '/' between folders, sorted. Names the APK packer leaves out
of the assets by default (starting with '.', folders starting with '_',
ending with '~', CVS, thumbs.db, picasa.ini, *.scc) are left out here too:
the game would otherwise look for files the package does not hold.
"""
import hashlib
import os
import sys

LEFT_OUT_NAMES = {"cvs", "thumbs.db", "picasa.ini"}


def packed(rel_path):
    """Whether the APK packer keeps this file in the assets."""
    parts = rel_path.split("/")
    for i, part in enumerate(parts):
        lower = part.lower()
        if part.startswith(".") or part.endswith("~") or lower in LEFT_OUT_NAMES or lower.endswith(".scc"):
            return False
        if i < len(parts) - 1 and part.startswith("_"):
            return False
    return True


def listed_files(content_dir):
    files = []
    for root, dirs, names in os.walk(content_dir):
        dirs.sort()
        for name in names:
            rel = os.path.relpath(os.path.join(root, name), content_dir).replace(os.sep, "/")
            # A list left in the folder itself (as tests write it) is not content.
            if packed(rel) and rel != "content.list":
                files.append(rel)
    return sorted(files)


def content_list(content_dir, version_code):
    files = listed_files(content_dir)
    digest = hashlib.sha256()
    for rel in files:
        digest.update(rel.encode("utf-8") + b"\0")
        with open(os.path.join(content_dir, rel), "rb") as f:
            digest.update(f.read())
        digest.update(b"\0")
    lines = ["version %s-%s" % (version_code, digest.hexdigest()[:16])] + files
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) != 4:
        sys.stderr.write("usage: content_list.py CONTENT-DIR OUT-FILE VERSION-CODE\n")
        return 2
    content_dir, out_file, version_code = argv[1:]
    if not os.path.isdir(content_dir):
        sys.stderr.write("content_list.py: no content folder at %s\n" % content_dir)
        return 2
    text = content_list(content_dir, version_code)
    os.makedirs(os.path.dirname(os.path.abspath(out_file)), exist_ok=True)
    with open(out_file, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
