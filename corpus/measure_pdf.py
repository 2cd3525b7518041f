#!/usr/bin/python3
"""Compares the title and author of our PDF reader with those pdfinfo prints.

    measure_pdf.py QUIB_CLI CORPUS_DIR [-v]

Reads every file in CORPUS_DIR/pdf. A file counts for titles (authors) when pdfinfo gives it
a non-empty title (author); an encrypted file counts for neither, as the item then shows the
file's name on purpose. The peer's values go through what our item text does on purpose
before they are compared: control characters become blanks, the title is cut at 100
Windows-1252 bytes + " ...", the author is reordered "Last, First" and cut at 55 + " ...".
"""
import concurrent.futures
import os
import re
import subprocess
import sys
import time

SEPARATOR = "   /// "
NO_TITLE = "[no titel]"
NO_AUTHOR = "[anonym]"


def cp1252_length(ch):
    """Bytes one character takes in our texts: one in the code page, else a &#N; reference."""
    try:
        ch.encode("cp1252")
        return 1
    except UnicodeEncodeError:
        return len("&#%d;" % ord(ch))


def cut(text, limit):
    """The first `limit` bytes of the Windows-1252 form, never cutting a reference."""
    used = 0
    for i, ch in enumerate(text):
        used += cp1252_length(ch)
        if used > limit:
            return text[:i] + " ..."
    return text


def blanks_for_controls(text):
    return "".join(" " if ord(ch) < 32 else ch for ch in text).strip()


def person_name(raw):
    name = raw[:150].strip()
    blank = name.rfind(" ")
    if "@" not in name and "," not in name and blank >= 0:
        name = name[blank + 1 :] + ", " + name[:blank].strip()
    return cut(name, 55)


def decode_references(text):
    return re.sub(r"&#(\d+);", lambda m: chr(int(m.group(1))), text)


def peer(path):
    try:
        run = subprocess.run(["pdfinfo", "-enc", "UTF-8", path], capture_output=True, timeout=60)
    except subprocess.TimeoutExpired:
        return None
    if run.returncode != 0:
        return None
    fields = {}
    for line in run.stdout.decode("utf-8", "replace").split("\n"):
        key, colon, value = line.partition(":")
        if colon and key in ("Title", "Author", "Encrypted") and key not in fields:
            fields[key] = value.strip(" ")
    return fields


def ours(cli, path):
    start = time.monotonic()
    run = subprocess.run([cli, "recognize", path], capture_output=True, timeout=120)
    seconds = time.monotonic() - start
    line = run.stdout.decode("utf-8", "replace").rstrip("\n")
    return line.partition("\t")[2], seconds


def measure(cli, path):
    return path, peer(path), ours(cli, path)


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: measure_pdf.py QUIB_CLI CORPUS_DIR [-v]")
    cli, corpus, verbose = sys.argv[1], os.path.join(sys.argv[2], "pdf"), "-v" in sys.argv[3:]
    if not os.path.isdir(corpus):
        print("pdf: no corpus in " + corpus)
        return
    files = sorted(os.path.join(corpus, name) for name in os.listdir(corpus))
    titles = authors = title_hits = author_hits = refused = encrypted = 0
    slowest = (0.0, "")
    with concurrent.futures.ThreadPoolExecutor(2) as pool:
        for path, fields, (text, seconds) in pool.map(lambda p: measure(cli, p), files):
            name = os.path.basename(path)
            slowest = max(slowest, (seconds, name))
            if fields is None:
                refused += 1
                continue
            if fields.get("Encrypted", "no").startswith("yes"):
                encrypted += 1
                continue
            title, sep, author = decode_references(text).partition(SEPARATOR)
            if not sep:
                title = author = ""
            want_title = blanks_for_controls(fields.get("Title", ""))
            want_author = blanks_for_controls(fields.get("Author", ""))
            if want_title:
                titles += 1
                if title == cut(want_title, 100):
                    title_hits += 1
                elif verbose:
                    print("title  %s\n  ours %r\n  peer %r" % (name, title, want_title))
            if want_author:
                authors += 1
                if author == person_name(want_author):
                    author_hits += 1
                elif verbose:
                    print("author %s\n  ours %r\n  peer %r" % (name, author, want_author))

    def percent(hits, count):
        return 100.0 * hits / count if count else 100.0

    print(
        "pdf: %d files with a title, titles agree %.1f%%; %d with an author, authors agree "
        "%.1f%% (%d encrypted left out, %d the peer refused; slowest %.2f s: %s)"
        % (titles, percent(title_hits, titles), authors, percent(author_hits, authors),
           encrypted, refused, slowest[0], slowest[1])
    )


if __name__ == "__main__":
    main()
