#!/usr/bin/python3
"""MP3 tags: `quib-cli recognize FILE` against mutagen's easy ID3 tags and stream info.

    measure_mp3.py QUIB_CLI CORPUS_DIR [-v]

Reads CORPUS_DIR/mp3. A bare tag file (".id3") is read through a copy named ".mp3", as the
reader goes by the extension. Artist, title and album are compared where either side has one
(mutagen's values of a frame joined with " / "); duration and bit rate where both show them.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

import mutagen.easyid3
import mutagen.id3
import mutagen.mp3

# "artist - .year - album:    -track-  title  - (m:ss) - mur.nil - // mp3:kbits"
ITEM = re.compile(r"^(?P<artist>.*?) - \.(?:\d{1,4}|\?{4}) - (?P<album>.*?):    -\S+?-  "
                  r"(?P<title>.*?)(?:  - | \.\.\.  - )\((?P<time>\d+:\d\d)?\) - mur\.nil - "
                  r"// mp3:(?P<kbits>\d*)$")
EMPTY = {"artist": "no artist", "album": "no album"}
REFERENCE = re.compile(r"&#(\d+);")


def ours(cli, path, name):
    line = subprocess.run([cli, "recognize", path], capture_output=True, text=True,
                          errors="replace", timeout=120).stdout.rstrip("\n")
    text = line.split("\t", 1)[-1]
    match = ITEM.match(text)
    if not match:
        return None
    fields = {}
    for key in ("artist", "album", "title"):
        value = REFERENCE.sub(lambda m: chr(int(m.group(1))), match.group(key))
        if value == EMPTY.get(key) or (key == "title" and value == f"[{name}]"):
            value = ""
        fields[key] = value
    if " ...  - (" in text:
        fields["title"] += " ..."  # the item text cut the title to fit
    if match.group("time"):
        minutes, seconds = match.group("time").split(":")
        fields["seconds"] = int(minutes) * 60 + int(seconds)
    if match.group("kbits"):
        fields["kbits"] = int(match.group("kbits"))
    return fields


def peer(path):
    fields = {}
    try:
        tags = mutagen.easyid3.EasyID3(path)
    except mutagen.id3.ID3NoHeaderError:
        tags = {}
    except Exception:
        return None  # a tag the peer cannot read is left out
    for key in ("artist", "album", "title"):
        fields[key] = " / ".join(v.strip() for v in tags.get(key, [])).strip()
    try:
        info = mutagen.mp3.MP3(path).info
        fields["length"] = info.length
        fields["kbits"] = info.bitrate // 1000
    except Exception:
        pass
    return fields


def same_text(mine, theirs):
    if mine.endswith(" ..."):
        return theirs.startswith(mine[:-4])
    return mine == theirs


def main():
    args = [a for a in sys.argv[1:] if a != "-v"]
    verbose = "-v" in sys.argv[1:]
    if len(args) != 2:
        sys.exit("usage: measure_mp3.py QUIB_CLI CORPUS_DIR [-v]")
    cli, corpora = args
    folder = os.path.join(corpora, "mp3")
    if not os.path.isdir(folder):
        print("mp3: no corpus in " + folder)
        return
    names = sorted(n for n in os.listdir(folder) if n.lower().endswith((".mp3", ".id3")))
    tags = [0, 0]
    times = [0, 0]
    rates = [0, 0]
    unread = 0
    refused = 0
    with tempfile.TemporaryDirectory() as scratch:
        for name in names:
            path = os.path.join(folder, name)
            if not name.lower().endswith(".mp3"):
                copy = os.path.join(scratch, os.path.splitext(name)[0] + ".mp3")
                shutil.copyfile(path, copy)
                path, name = copy, os.path.basename(copy)
            mine, theirs = ours(cli, path, name), peer(path)
            if theirs is None:
                refused += 1
                continue
            if mine is None:
                unread += 1
                if verbose:
                    print(f"  {name}: no music item text")
                continue
            for key in ("artist", "title", "album"):
                if not mine[key] and not theirs[key]:
                    continue
                good = same_text(mine[key], theirs[key])
                tags[0] += 1
                tags[1] += good
                if verbose and not good:
                    print(f"  {name} {key}: ours {mine[key]!r}, mutagen {theirs[key]!r}")
            if "seconds" in mine and "length" in theirs:
                good = abs(mine["seconds"] - theirs["length"]) <= 1
                times[0] += 1
                times[1] += good
                if verbose and not good:
                    print(f"  {name} duration: ours {mine['seconds']}s, "
                          f"mutagen {theirs['length']:.2f}s")
            if "kbits" in mine and "kbits" in theirs:
                good = abs(mine["kbits"] - theirs["kbits"]) <= 1
                rates[0] += 1
                rates[1] += good
                if verbose and not good:
                    print(f"  {name} bit rate: ours {mine['kbits']}, mutagen {theirs['kbits']}")

    def share(pair):
        return f"{100.0 * pair[1] / pair[0]:.1f}%" if pair[0] else "-"

    print(f"mp3: {len(names)} files, artist/title/album agree {share(tags)} of {tags[0]} fields, "
          f"durations {share(times)} of {times[0]}, bit rates {share(rates)} of {rates[0]}"
          f" ({unread} without a music text, {refused} tags the peer cannot read)")


if __name__ == "__main__":
    main()
