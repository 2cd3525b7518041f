#!/usr/bin/env bash
# The unreferenced-files list of a folder of 50,000 files against a generated store:
# quib-cli files --unreferenced, next to its anchor run in the same go: find listing the same
# folder plus one sqlite3 anti-join of those paths against the strings. Medians of five, ours
# and the anchor in turn; prints wall times and the ratio (goal 1.5).
#   bench/targets_bench.sh [BUILD_DIR] [LINES] [FILES]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
lines=${2:-200000}
count=${3:-50000}
cli="$build/src/cli/quib-cli"
for tool in sqlite3 find python3 "$cli" "$build/bench/gen_tree_text"; do
    command -v "$tool" > /dev/null || { echo "targets_bench: $tool is missing" >&2; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/quib-targets-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
folder="$work/target folder"

mkdir -p "$folder"
python3 - "$folder" "$count" <<'PY'
import os, sys
folder, count = sys.argv[1], int(sys.argv[2])
for i in range(count):
    with open(os.path.join(folder, "file %05d.txt" % i), "w") as f:
        f.write("x")
PY
"$build/bench/gen_tree_text" "$lines" "$work/tree.txt"
# Every tenth file is referenced by an item.
python3 - "$folder" "$count" "$work/tree.txt" <<'PY'
import sys
folder, count, tree = sys.argv[1], int(sys.argv[2]), sys.argv[3]
with open(tree, "a", encoding="cp1252", newline="\r\n") as f:
    f.write("\tfiles\n")
    for i in range(0, count, 10):
        f.write("\t\t# %s/file %05d.txt\n" % (folder, i))
PY
"$cli" txt2db "$work/tree.txt" "$work/tree.quib" > /dev/null

seconds() {  # seconds COMMAND...: runs it and prints the wall time
    local start end
    start=$(date +%s%N)
    "$@" > "$work/out" 2> /dev/null || true
    end=$(date +%s%N)
    awk -v ns=$((end - start)) 'BEGIN { printf "%.4f", ns / 1e9 }'
}

anchor() {
    find "$folder" -maxdepth 1 -type f ! -name '.*' > "$work/found"
    sqlite3 -readonly "$work/tree.quib" << SQL
CREATE TEMP TABLE found (path TEXT);
.import --schema temp "$work/found" found
SELECT path FROM found WHERE NOT EXISTS (SELECT 1 FROM stringsTab WHERE strings = path)
 ORDER BY path;
SQL
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

ours_runs=() anchor_runs=()
for run in 1 2 3 4 5; do
    ours_runs+=("$(seconds "$cli" files "$work/tree.quib" "$folder" --unreferenced)")
    listed=$(($(wc -l < "$work/out") - 1))
    anchor_runs+=("$(seconds anchor)")
    expected=$(wc -l < "$work/out")
done
[ "$listed" -eq "$expected" ] ||
    echo "targets_bench: quib-cli listed $listed files, the anchor $expected" >&2
ours=$(printf '%s\n' "${ours_runs[@]}" | median)
other=$(printf '%s\n' "${anchor_runs[@]}" | median)
awk -v n="$listed" -v c="$count" -v a="$ours" -v s="$other" 'BEGIN {
    printf "unreferenced files (%d of %d): quib-cli files %.3f s   find + sqlite3 anti-join %.3f s   ratio %.2f (goal 1.5)\n",
           n, c, a, s, (s > 0 ? a / s : 0)
}'
