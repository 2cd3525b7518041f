#!/usr/bin/env bash
# The search against the engine itself, on a generated store: quib-cli search for one term
# showing its first 50 hits (the query, the filters and the expansion of every string to its
# items, as the window does before it shows the list), next to the sqlite3 shell running the
# same LIKE query and grep -c over the same strings exported once. Prints wall times. Then the
# full output of a term with many hits: all lines, the first line and peak memory against the
# sqlite3 shell running the LIKE joined to the items and their parents.
#   bench/search_bench.sh [BUILD_DIR] [LINES] [TERM ...]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
lines=${2:-1000000}
shift $(( $# > 2 ? 2 : $# ))
terms=("$@")
[ ${#terms[@]} -gt 0 ] || terms=(garden 4711)
cli="$build/src/cli/quib-cli"
for tool in sqlite3 grep "$cli" "$build/bench/gen_tree_text"; do
    command -v "$tool" > /dev/null || { echo "search_bench: $tool is missing" >&2; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/quib-search-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "search: $lines lines"
"$build/bench/gen_tree_text" "$lines" "$work/tree.txt"
"$cli" txt2db "$work/tree.txt" "$work/tree.quib" > /dev/null
sqlite3 "$work/tree.quib" "SELECT strings FROM stringsTab;" > "$work/strings.txt"
echo "items $(sqlite3 "$work/tree.quib" "SELECT COUNT(*) FROM itemsTab;")," \
     "strings $(wc -l < "$work/strings.txt")"

# seconds COMMAND...: runs it and prints the wall time. The output goes to a file: grep
# stops at the first match when it writes to /dev/null.
seconds() {
    local start end
    start=$(date +%s%N)
    "$@" > "$work/out" 2> /dev/null || true
    end=$(date +%s%N)
    awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e9 }'
}

for term in "${terms[@]}"; do
    # The shell's LIKE gets the term as the search escapes it ('!' before '%', '_', '!').
    pattern=$(printf '%s' "$term" | sed "s/[!%_]/!&/g; s/'/''/g")
    like="SELECT * FROM stringsTab WHERE strings LIKE '%$pattern%' ESCAPE '!';"
    ours=$(seconds "$cli" search --first 50 "$work/tree.quib" "$term")
    shell=$(seconds sqlite3 "$work/tree.quib" "$like")
    grepped=$(seconds env LC_ALL=C grep -c -i -F -- "$term" "$work/strings.txt")
    hits=$("$cli" search "$work/tree.quib" "$term" 2> /dev/null | wc -l || true)
    strings=$(sqlite3 "$work/tree.quib" "$like" | wc -l)
    printf "%-10s quib-cli search (first 50 of %7d hits) %7.3f s   sqlite3 LIKE (%7d strings) %7.3f s   grep -c %7.3f s\n" \
        "$term" "$hits" "$ours" "$strings" "$shell" "$grepped"
done

# All hits of a frequent term, as quib-cli prints them (ix, text, parent text), against the
# shell's LIKE with the same joins. The first line is timed through a pipe; peak memory is
# held against the store's page cache (32 MB).
many=${SEARCH_MANY:-budget}
join="SELECT i.ix, s.strings, ps.strings FROM stringsTab s JOIN itemsTab i ON i.sx = s.sx
      LEFT JOIN itemsTab p ON p.ix = i.px LEFT JOIN stringsTab ps ON ps.sx = p.sx
      WHERE s.strings LIKE '%$many%' ESCAPE '!';"
first_line() {  # first_line COMMAND...: seconds to the first output line
    python3 - "$@" <<'PY'
import subprocess, sys, time
start = time.monotonic()
p = subprocess.Popen(sys.argv[1:], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
p.stdout.readline()
print("%.4f" % (time.monotonic() - start))
p.kill()
p.wait()
PY
}
/usr/bin/time -f "%e %M" -o "$work/ours.time" "$cli" search "$work/tree.quib" "$many" \
    > "$work/ours.out" 2> /dev/null || true
/usr/bin/time -f "%e %M" -o "$work/shell.time" sqlite3 "$work/tree.quib" "$join" > "$work/shell.out"
ours_first=$(first_line "$cli" search "$work/tree.quib" "$many")
shell_first=$(first_line sqlite3 "$work/tree.quib" "$join")
awk -v term="$many" -v hits="$(wc -l < "$work/ours.out")" -v rows="$(wc -l < "$work/shell.out")" \
    -v a="$(cut -d' ' -f1 "$work/ours.time")" -v am="$(cut -d' ' -f2 "$work/ours.time")" \
    -v b="$(cut -d' ' -f1 "$work/shell.time")" -v f="$ours_first" -v g="$shell_first" 'BEGIN {
    printf "%-10s all hits: quib-cli %d lines %.2f s   sqlite3 LIKE+join %d rows %.2f s   ratio %.2f (goal 2)\n",
           term, hits, a, rows, b, (b > 0 ? a / b : 0)
    printf "%-10s first line: quib-cli %.3f s   sqlite3 %.3f s   (goal 0.050 s)\n", term, f, g
    printf "%-10s peak memory: quib-cli %.1f MB   page cache 32 MB   ratio %.2f (goal 2)\n",
           term, am / 1024, am / 1024 / 32 }'
