#!/usr/bin/env bash
# The unreferenced-files list of a target folder of 20,000 files against a generated store of
# 1,000,000 lines: quib-cli files --unreferenced (listing the folder and looking every path
# up among the strings), next to its anchor run in the same go: find listing the same folder
# plus the sqlite3 shell looking up the same paths through the strings index. Prints wall
# times and the ratio (goal 1.5).
#   bench/targets_bench.sh [BUILD_DIR] [LINES] [FILES]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
lines=${2:-1000000}
count=${3:-20000}
cli="$build/src/cli/quib-cli"
for tool in sqlite3 find python3 "$cli" "$build/bench/gen_tree_text"; do
    command -v "$tool" > /dev/null || { echo "targets_bench: $tool is missing" >&2; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/quib-targets-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
folder="$work/target folder"

echo "targets: $lines lines, $count files"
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
    f.write("files\n")
    for i in range(0, count, 10):
        f.write("\t# %s/file %05d.txt\n" % (folder, i))
PY
"$cli" txt2db "$work/tree.txt" "$work/tree.quib" > /dev/null
echo "items $(sqlite3 "$work/tree.quib" "SELECT COUNT(*) FROM itemsTab;")"

seconds() {  # seconds COMMAND...: runs it and prints the wall time
    local start end
    start=$(date +%s%N)
    "$@" > "$work/out" 2> /dev/null || true
    end=$(date +%s%N)
    awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e9 }'
}

# The anchor's lookups: one query per file of the folder, as the list does them.
anchor_sql() {
    find "$folder" -maxdepth 1 -type f ! -name '.*' | sort > "$work/found"
    sed "s/'/''/g; s/.*/SELECT sx FROM stringsTab WHERE strings = '&';/" "$work/found" \
        > "$work/lookups.sql"
}
ours=$(seconds "$cli" files "$work/tree.quib" "$folder" --unreferenced)
listed=$(($(wc -l < "$work/out") - 1))
found=$(seconds anchor_sql)
shell=$(seconds sqlite3 "$work/tree.quib" ".read $work/lookups.sql")
awk -v n="$listed" -v a="$ours" -v f="$found" -v s="$shell" 'BEGIN {
    printf "unreferenced list (%d files): quib-cli files %.3f s   find %.3f s + sqlite3 %.3f s = %.3f s   ratio %.2f (goal 1.5)\n",
           n, a, f, s, f + s, (f + s > 0 ? a / (f + s) : 0)
}'
