#!/usr/bin/env bash
# Whole-store text exchange against the engine itself: quib-cli txt2db and db2txt on a
# generated tree text, next to the sqlite3 shell inserting the same rows in one transaction
# and selecting them all again. Prints wall time and peak memory of each and the ratios, and
# checks that the text saved from the imported store equals the generated one.
#   bench/text_exchange.sh [BUILD_DIR] [LINES]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
lines=${2:-1000000}
here=$(cd "$(dirname "$0")" && pwd)
cli="$build/src/cli/quib-cli"
for tool in /usr/bin/time sqlite3 python3 "$cli" "$build/bench/gen_tree_text"; do
    command -v "$tool" > /dev/null || { echo "text_exchange: $tool is missing" >&2; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/quib-text-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The same page cache the importer asks for, so both sides work alike.
cache="PRAGMA cache_size=-65536;"
select="SELECT i.ix, i.px, i.tx, i.space, s.strings FROM itemsTab i
        LEFT JOIN stringsTab s ON s.sx = i.sx;"

# measure NAME COMMAND...: runs the command, keeps "seconds kilobytes" in $work/NAME.
measure() {
    local name=$1
    shift
    /usr/bin/time -f "%e %M" -o "$work/$name.time" "$@"
}
figure() { cut -d' ' -f"$2" "$work/$1.time"; }

echo "text exchange: $lines lines"
"$build/bench/gen_tree_text" "$lines" "$work/tree.txt"
python3 "$here/tree_text_rows.py" "$work/tree.txt" "$work/rows.sql"  # not timed

measure txt2db "$cli" txt2db "$work/tree.txt" "$work/tree.quib"
measure db2txt "$cli" db2txt "$work/tree.quib" "$work/saved.txt"
measure insert sh -c "{ echo '$cache'; cat '$work/rows.sql'; } | sqlite3 '$work/shell.quib'"
measure select sh -c "sqlite3 -cmd '$cache' '$work/tree.quib' \"$select\" > '$work/select.out'"

report() {  # report LABEL OURS SHELL
    awk -v label="$1" -v a="$(figure "$2" 1)" -v am="$(figure "$2" 2)" \
        -v b="$(figure "$3" 1)" -v bm="$(figure "$3" 2)" 'BEGIN {
        printf "%-8s quib-cli %7.2f s %6.1f MB   sqlite3 %7.2f s %6.1f MB   ratio %.2f\n",
               label, a, am / 1024, b, bm / 1024, (b > 0 ? a / b : 0) }'
}
report txt2db txt2db insert
report db2txt db2txt select

items=$(sqlite3 "$work/tree.quib" "SELECT COUNT(*) FROM itemsTab;")
shell_items=$(sqlite3 "$work/shell.quib" "SELECT COUNT(*) FROM itemsTab;")
echo "items: quib-cli $items, sqlite3 $shell_items"
if cmp -s "$work/tree.txt" "$work/saved.txt"; then
    echo "round trip: the saved text equals the generated one"
else
    echo "round trip: the saved text differs from the generated one:"
    diff <(tr -d '\r' < "$work/tree.txt") <(tr -d '\r' < "$work/saved.txt") | head -20 || true
    exit 1
fi
