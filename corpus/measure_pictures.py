#!/usr/bin/python3
"""Picture sizes: `quib-cli recognize FILE` against ImageMagick's `identify` (first frame).

    measure_pictures.py QUIB_CLI CORPUS_DIR [-v]

Reads CORPUS_DIR/jpeg and CORPUS_DIR/pictures. Only the kinds whose item text carries a size
(BMP, PNG, JPEG) are compared; a file the peer cannot open is left out and counted.
"""
import os
import re
import subprocess
import sys

SIZED = (".bmp", ".png", ".jpg", ".jpeg")
# The item text ends " - [ ixPaste - ]WxH - Nbit - file size".
SIZE = re.compile(r" - (?: ixPaste - )?(\d+)x(\d+) - \d+bit - [^-]*$")


def ours(cli, paths):
    """Width and height from our item text per path, None where it shows none."""
    sizes = {}
    for start in range(0, len(paths), 50):
        batch = paths[start:start + 50]
        out = subprocess.run([cli, "recognize"] + batch, capture_output=True, text=True,
                             errors="replace", timeout=300).stdout.splitlines()
        for path, line in zip(batch, out):
            match = SIZE.search(line.split("\t", 1)[-1])
            sizes[path] = (int(match.group(1)), int(match.group(2))) if match else None
    return sizes


def peer(path):
    """Width and height of the first frame, None when identify cannot open the file."""
    try:
        run = subprocess.run(["identify", "-format", "%w %h", path + "[0]"],
                             capture_output=True, text=True, timeout=60)
    except subprocess.TimeoutExpired:
        return None
    if run.returncode != 0:
        return None
    parts = run.stdout.split()
    return (int(parts[0]), int(parts[1])) if len(parts) == 2 else None


def measure(cli, folders, verbose):
    paths = []
    for folder in folders:
        if os.path.isdir(folder):
            paths += sorted(os.path.join(folder, name) for name in os.listdir(folder)
                            if name.lower().endswith(SIZED))
    sizes = ours(cli, paths)
    kinds = {}
    refused = 0
    for path in paths:
        expected = peer(path)
        if expected is None:
            refused += 1
            continue
        kind = os.path.splitext(path)[1].lower().replace("jpeg", "jpg")
        total, agree = kinds.get(kind, (0, 0))
        good = sizes.get(path) == expected
        kinds[kind] = (total + 1, agree + good)
        if verbose and not good:
            print(f"  {os.path.basename(path)}: ours {sizes.get(path)}, identify {expected}")
    total = sum(t for t, _ in kinds.values())
    agree = sum(a for _, a in kinds.values())
    detail = ", ".join(f"{k[1:].upper()} {a} of {t}" for k, (t, a) in sorted(kinds.items()))
    share = 100.0 * agree / total if total else 0.0
    print(f"pictures: {total} pictures the peer opens, sizes agree {share:.1f}% ({detail}; "
          f"{refused} the peer cannot open)")


def main():
    args = [a for a in sys.argv[1:] if a != "-v"]
    if len(args) != 2:
        sys.exit("usage: measure_pictures.py QUIB_CLI CORPUS_DIR [-v]")
    cli, corpora = args
    measure(cli, [os.path.join(corpora, "jpeg"), os.path.join(corpora, "pictures")],
            "-v" in sys.argv[1:])


if __name__ == "__main__":
    main()
