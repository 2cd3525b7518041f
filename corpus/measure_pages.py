#!/usr/bin/python3
"""Page titles and authors: `quib-cli recognize FILE` against lxml's reading of the page.

    measure_pages.py QUIB_CLI CORPUS_DIR [-v]

Reads CORPUS_DIR/pages. The title is compared with lxml's <title> text (blanks collapsed) on
every page that has one; the author with <meta name="author"> where the page has one. The
item text shows the author as "Last, First" and cuts it to 55 characters; the comparison
reverses the one and allows the other.
"""
import os
import re
import subprocess
import sys

import lxml.html

REFERENCE = re.compile(r"&#(\d+);")
PARTIAL_REFERENCE = re.compile(r"&#?\d*$")
CHARSET = re.compile(rb"""<meta[^>]*charset=["']?([-\w]+)""", re.I)
# The item text writes typographic marks in plain ASCII on purpose.
PLAIN = str.maketrans({"\u2018": "'", "\u2019": "'", "\u201c": '"', "\u201d": '"',
                       "\u2013": "-", "\u2014": "-"})
DATE = re.compile(r"^\.\d\d\.\d{4}(?::\d{4})?(?:\[mod: [^\]]*\])? - ")


def collapse(text):
    """Blanks as a browser shows them: runs of ASCII white space become one blank."""
    return re.sub(r"[ \t\r\n\f]+", " ", text).strip(" ")


def ours(cli, paths):
    texts = {}
    for start in range(0, len(paths), 50):
        batch = paths[start:start + 50]
        out = subprocess.run([cli, "recognize"] + batch, capture_output=True, text=True,
                             errors="replace", timeout=300).stdout.splitlines()
        for path, line in zip(batch, out):
            text = REFERENCE.sub(lambda m: chr(int(m.group(1))), line.split("\t", 1)[-1])
            text = DATE.sub("", text)
            title, _, author = text.partition("   /// ")
            texts[path] = (title, author)
    return texts


def decoded(data):
    """The page as text: its declared charset, else UTF-8, else Windows-1252."""
    declared = CHARSET.search(data[:4096])
    for charset in ([declared.group(1).decode()] if declared else []) + ["utf-8", "cp1252"]:
        try:
            return data.decode(charset)
        except (LookupError, UnicodeDecodeError):
            continue
    return data.decode("latin-1")


def peer(path):
    with open(path, "rb") as page:
        data = page.read()
    try:
        tree = lxml.html.fromstring(decoded(data))
    except Exception:
        return None, None
    title = tree.find(".//title")
    authors = tree.xpath("//meta[translate(@name,'AUTHOR','author')='author']/@content")
    return (collapse(title.text_content()).translate(PLAIN) if title is not None else None,
            collapse(authors[0]).translate(PLAIN) if authors else None)


def person(name):
    """The item text's form of a person's name (see personName)."""
    if " " in name and "," not in name and "@" not in name:
        parts = name.split(" ")
        name = parts[-1] + ", " + " ".join(parts[:-1])
    return name


def same_author(mine, theirs):
    expected = person(theirs)
    if mine.endswith(" ..."):
        return expected.startswith(PARTIAL_REFERENCE.sub("", mine[:-4]))
    return mine == expected


def main():
    args = [a for a in sys.argv[1:] if a != "-v"]
    verbose = "-v" in sys.argv[1:]
    if len(args) != 2:
        sys.exit("usage: measure_pages.py QUIB_CLI CORPUS_DIR [-v]")
    cli, corpora = args
    folder = os.path.join(corpora, "pages")
    if not os.path.isdir(folder):
        print("pages: no corpus in " + folder)
        return
    paths = sorted(os.path.join(folder, n) for n in os.listdir(folder)
                   if n.lower().endswith((".html", ".htm")))
    texts = ours(cli, paths)
    titles = [0, 0]
    authors = [0, 0]
    for path in paths:
        title, author = peer(path)
        mine_title, mine_author = texts.get(path, ("", ""))
        name = os.path.basename(path)
        if title and mine_author.startswith("Wikipedia  ("):
            title = re.sub(r" - Wikipedia$", "", title)  # encyclopedia pages drop the name
        if title:
            good = mine_title == title
            titles[0] += 1
            titles[1] += good
            if verbose and not good:
                print(f"  {name} title: ours {mine_title!r}, lxml {title!r}")
        if author and not mine_author.startswith("Wikipedia  ("):
            good = same_author(mine_author, author)
            authors[0] += 1
            authors[1] += good
            if verbose and not good:
                print(f"  {name} author: ours {mine_author!r}, lxml {author!r}")

    def share(pair):
        return f"{100.0 * pair[1] / pair[0]:.1f}%" if pair[0] else "-"

    print(f"pages: {len(paths)} pages, titles agree {share(titles)} of {titles[0]}, "
          f"authors agree {share(authors)} of {authors[0]}")


if __name__ == "__main__":
    main()
