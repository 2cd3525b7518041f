#!/usr/bin/env bash
# Characters outside Windows-1252 cost nothing measurable: db2txt (both encodings) and search
# of a generated store where every tenth text holds a Cyrillic word (kept as references),
# against the same store where that word is ASCII of the same length. Prints wall times and
# the ratios (goal 1.1).
#   bench/characters_bench.sh [BUILD_DIR] [LINES]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
lines=${2:-1000000}
cli="$build/src/cli/quib-cli"
for tool in python3 "$cli" "$build/bench/gen_tree_text"; do
    command -v "$tool" > /dev/null || { echo "characters_bench: $tool is missing" >&2; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/quib-characters-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "characters: $lines lines, every tenth with a word outside the code page"
"$build/bench/gen_tree_text" "$lines" "$work/tree.txt"
# The same word as the store keeps it ("Moskva" in Cyrillic) and an ASCII one as long.
python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
cyrillic = "&#1052;&#1086;&#1089;&#1082;&#1074;&#1072;"
ascii_word = "Moskva" + "x" * (len(cyrillic) - 6)
with open(work + "/tree.txt", "rb") as f:
    rows = f.read().split(b"\r\n")
for name, word in (("refs", cyrillic), ("plain", ascii_word)):
    out = []
    for n, row in enumerate(rows):
        out.append(row + b" " + word.encode() if n % 10 == 9 and row.strip() else row)
    with open(work + "/" + name + ".txt", "wb") as f:
        f.write(b"\r\n".join(out))
PY
for kind in refs plain; do
    "$cli" txt2db "$work/$kind.txt" "$work/$kind.quib" > /dev/null
done

seconds() {  # seconds COMMAND...: the best wall time of three runs
    local best=""
    for _ in 1 2 3; do
        local start end
        start=$(date +%s%N)
        "$@" > /dev/null 2>&1 || true
        end=$(date +%s%N)
        local t=$((end - start))
        if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
    done
    awk -v ns="$best" 'BEGIN { printf "%.3f", ns / 1e9 }'
}
compare() {  # compare LABEL REFS_SECONDS PLAIN_SECONDS
    awk -v label="$1" -v a="$2" -v b="$3" 'BEGIN {
        printf "%-22s with references %7.3f s   without %7.3f s   ratio %.2f (goal 1.1)\n",
               label, a, b, (b > 0 ? a / b : 0) }'
}
compare "db2txt" "$(seconds "$cli" db2txt "$work/refs.quib" "$work/refs.out")" \
    "$(seconds "$cli" db2txt "$work/plain.quib" "$work/plain.out")"
compare "db2txt --utf8" "$(seconds "$cli" db2txt --utf8 "$work/refs.quib" "$work/refs.out")" \
    "$(seconds "$cli" db2txt --utf8 "$work/plain.quib" "$work/plain.out")"
compare "search (frequent term)" "$(seconds "$cli" search "$work/refs.quib" garden)" \
    "$(seconds "$cli" search "$work/plain.quib" garden)"
compare "search (the word)" \
    "$(seconds "$cli" search "$work/refs.quib" "$(printf '\xd0\x9c\xd0\xbe\xd1\x81\xd0\xba\xd0\xb2\xd0\xb0')")" \
    "$(seconds "$cli" search "$work/plain.quib" "Moskva$(printf 'x%.0s' $(seq 36))")"
echo "hits of the word: with references $("$cli" search "$work/refs.quib" \
    "$(printf '\xd0\x9c\xd0\xbe\xd1\x81\xd0\xba\xd0\xb2\xd0\xb0')" 2> /dev/null | wc -l)," \
    "without $("$cli" search "$work/plain.quib" "Moskva$(printf 'x%.0s' $(seq 36))" 2> /dev/null | wc -l)"
