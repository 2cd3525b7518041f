#!/usr/bin/env bash
# File recognition against file(1): the same mixed files (music, documents, mail, pages,
# programs, pictures, icons, sounds, shortcuts, archives, texts) described by
# quib-cli recognize and by file --brief, each over all files in one run. Prints wall times
# and the ratio.
#   bench/recognize.sh [BUILD_DIR] [COUNT]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
count=${2:-2000}
cli="$build/src/cli/quib-cli"
gen="$build/bench/gen_recognition_files"
for tool in file "$cli" "$gen"; do
    command -v "$tool" > /dev/null || { echo "recognize_bench: $tool is missing" >&2; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/quib-recognize-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
"$gen" "$work" "$count" > "$work/list"
mapfile -t files < "$work/list"

seconds() {
    local start end
    start=$(date +%s%N)
    "$@" > "$work/out" 2> /dev/null || true
    end=$(date +%s%N)
    awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e9 }'
}
# The first run of each warms the page cache for both.
seconds "$cli" recognize "${files[@]}" > /dev/null
ours=$(seconds "$cli" recognize "${files[@]}")
lines=$(wc -l < "$work/out")
theirs=$(seconds file --brief "${files[@]}")
printf "recognize: %d files   quib-cli recognize %.3f s (%d lines)   file --brief %.3f s   ratio %s\n" \
    "$count" "$ours" "$lines" "$theirs" "$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", a / b }')"
