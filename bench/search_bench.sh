#!/usr/bin/env bash
# The search against the engine itself, on a generated store: quib-cli search for one term
# showing its first 50 hits (the query, the filters and the expansion of every string to its
# items, as the window does before it shows the list), next to the sqlite3 shell running the
# same LIKE query and grep -c over the same strings exported once. Prints wall times.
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
