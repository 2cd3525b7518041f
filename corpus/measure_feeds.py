#!/usr/bin/python3
"""Feeds: `quib-cli feed FILE` against feedparser over CORPUS_DIR/feeds-real and feeds-suite.

    measure_feeds.py QUIB_CLI CORPUS_DIR [-v]

The peer reads a file when it yields entries or a feed title without bozo. For each corpus it
prints one line: files listed, files refused that the peer reads, item counts equal, and per
entry the agreement of titles, links and dates (real feeds only; the suite's files test things
an item listing has no use for). With -v every disagreement follows.
"""
import html
import os
import re
import subprocess
import sys
import urllib.parse

import feedparser

TIMEOUT = 30
ENV = dict(os.environ, TZ="UTC", LC_ALL="C.UTF-8")
HARMLESS = ("CharacterEncodingOverride", "NonXMLContentType")


def ours(cli, path):
    """(state, rows): state 'listed', 'empty' (a feed without items) or 'refused'."""
    try:
        run = subprocess.run([cli, "feed", path], capture_output=True, env=ENV, timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        return "refused", [], "timeout"
    out = run.stdout.decode("utf-8", "replace")
    err = " ".join(run.stderr.decode("utf-8", "replace").split())
    rows = [line.split("\t") for line in out.splitlines() if line.count("\t") >= 5]
    if run.returncode == 0 and rows:
        return "listed", rows, err
    if "tag not found" in err:
        return "empty", [], err
    return "refused", [], err


def peer(path):
    try:
        d = feedparser.parse(path)
    except Exception:  # the peer's own loose parser gives up on some broken files
        return feedparser.FeedParserDict(entries=[], feed={}, version="", bozo=1), False
    bozo = bool(d.get("bozo")) and type(d.get("bozo_exception")).__name__ not in HARMLESS
    reads = (len(d.entries) > 0 or bool(d.feed.get("title"))) and not bozo
    return d, reads


# The item text simplifies typographic quotes and dashes to ASCII on purpose.
TYPOGRAPHIC = str.maketrans({"\u2018": "'", "\u2019": "'", "\u201a": "'", "\u201b": "'",
                             "\u201c": '"', "\u201d": '"', "\u201e": '"', "\u201f": '"',
                             "\u2013": "-", "\u2014": "-"})


def text(value):
    """A field as the item text shows it: tags out, entities and numeric references decoded,
    typographic quotes and dashes simplified, runs of blanks as one."""
    value = re.sub(r"<[^>]*>", "", value or "")
    value = html.unescape(html.unescape(value)).translate(TYPOGRAPHIC)
    return " ".join(value.split())


def same_title(a, b):
    # Bold and italic markup in a title become the item text's own marks, !_word_!.
    a, b = text(re.sub(r"!_|_!", "", a or "")), text(b)
    return a == b or (len(a) >= 100 and b.startswith(a))


def address(value):
    value = html.unescape((value or "").strip())
    if value.startswith("https://"):
        value = "http://" + value[8:]  # the item text keeps addresses as http
    return value


def same_link(a, b, base):
    a, b = address(a), address(b)
    if a == b:
        return True
    if b and "://" not in b and base:
        return address(urllib.parse.urljoin(base, b)) == a
    return False


def written_date(raw):
    """An ISO date as written, in the compact form; None when it is no ISO date."""
    m = re.match(r"\s*(\d{4})-(\d\d)-(\d\d)[T ](\d\d):(\d\d)", raw or "")
    if not m:
        return None
    y, mo, d, h, mi = m.groups()
    return ".%s.%s%s:%s%s" % (y[2:], mo, d, h, mi)


def peer_date(entry, atom):
    if atom:
        for key in ("updated", "published"):
            if entry.get(key):
                return written_date(entry[key]) or compact(entry.get(key + "_parsed"))
        return None
    for key in ("published_parsed", "updated_parsed"):
        if entry.get(key):
            return compact(entry[key])
    return None


def compact(t):
    if not t:
        return None
    return ".%02d.%02d%02d:%02d%02d" % (t.tm_year % 100, t.tm_mon, t.tm_mday, t.tm_hour, t.tm_min)


def same_date(a, b):
    fallback = a.endswith(" [file]") or a.endswith(" [xml]") or not a
    if b is None:
        return fallback
    return not fallback and a == b


def measure(cli, folder, verbose, detail):
    files = sorted(os.listdir(folder))
    s = dict(files=0, listed=0, refused=0, refused_read=0, peer_reads=0, counted=0, equal=0,
             entries=0, title=0, link=0, date=0)
    for name in files:
        path = os.path.join(folder, name)
        if not os.path.isfile(path):
            continue
        s["files"] += 1
        state, rows, err = ours(cli, path)
        d, reads = peer(path)
        s["peer_reads"] += reads
        if state == "refused":
            s["refused"] += 1
            if reads:
                s["refused_read"] += 1
                if verbose:
                    print("  refused %s: %s" % (name, err))
            continue
        s["listed"] += state == "listed"
        if not reads:
            continue
        s["counted"] += 1
        if len(rows) == len(d.entries):
            s["equal"] += 1
        elif verbose:
            print("  count %s: ours %d, peer %d" % (name, len(rows), len(d.entries)))
        if not detail:
            continue
        atom = d.version.startswith("atom")
        base = d.feed.get("link", "")
        for row, entry in zip(rows, d.entries):
            s["entries"] += 1
            checks = (
                ("title", same_title(row[2], entry.get("title", "")), row[2], entry.get("title")),
                ("link", same_link(row[3], entry.get("link", ""), base), row[3],
                 entry.get("link")),
                ("date", same_date(row[0], peer_date(entry, atom)), row[0],
                 peer_date(entry, atom)),
            )
            for field, ok, a, b in checks:
                s[field] += ok
                if verbose and not ok:
                    print("  %s %s: ours %r, peer %r" % (field, name, a, b))
    return s


def pct(part, whole):
    return "%.1f%%" % (100.0 * part / whole) if whole else "-"


def main():
    args = [a for a in sys.argv[1:] if a != "-v"]
    verbose = "-v" in sys.argv[1:]
    cli, corpora = args[0], args[1]
    real = os.path.join(corpora, "feeds-real")
    if os.path.isdir(real):
        s = measure(cli, real, verbose, True)
        print("feeds, %d real feeds: %d listed, %d refused (%d the peer reads); item counts "
              "equal in %d of %d; titles %s, links %s, dates %s of %d entries"
              % (s["files"], s["listed"], s["refused"], s["refused_read"], s["equal"],
                 s["counted"], pct(s["title"], s["entries"]), pct(s["link"], s["entries"]),
                 pct(s["date"], s["entries"]), s["entries"]))
    suite = os.path.join(corpora, "feeds-suite")
    if os.path.isdir(suite):
        s = measure(cli, suite, verbose, False)
        print("feeds, %d suite files: %d listed, %d refused (%d of the %d the peer reads); "
              "item counts equal in %d of %d"
              % (s["files"], s["listed"], s["refused"], s["refused_read"], s["peer_reads"],
                 s["equal"], s["counted"]))


if __name__ == "__main__":
    main()
