#!/usr/bin/env bash
# The backup copy of a generated folder (FILES files, MB megabytes in all, in folders of 100)
# from the temp folder to a backup root on a second file system (/dev/shm): a first backup
# next to cp -a of the same folder, and a run that finds nothing changed next to rsync -a on
# an unchanged copy. Both sides read a warm cache; each side's best of three rounds counts.
# Prints wall times and the ratios (goals: 1.3 for the first backup, 2 for the run without
# changes).
#   bench/backup_bench.sh [BUILD_DIR] [FILES] [MB]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
count=${2:-20000}
megabytes=${3:-1024}
cli="$build/src/cli/quib-cli"
for tool in cp rsync python3 "$cli"; do
    command -v "$tool" > /dev/null || { echo "backup_bench: $tool is missing" >&2; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/quib-backup-bench-XXXXXX")
other=$(mktemp -d /dev/shm/quib-backup-bench-XXXXXX)
trap 'rm -rf "$work" "$other"' EXIT
if [ "$(stat -c %d "$work")" = "$(stat -c %d "$other")" ]; then
    echo "backup_bench: /dev/shm is no second file system here, skipped" >&2
    exit 0
fi
source="$work/source"

python3 - "$source" "$count" "$megabytes" <<'PY'
import os, random, sys
folder, count, megabytes = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
random.seed(7)
block = os.urandom(1 << 20)
total = megabytes << 20
# Sizes around the mean, scaled so that they add up to the total.
weights = [random.uniform(0.2, 1.8) for _ in range(count)]
scale = total / sum(weights)
for i, w in enumerate(weights):
    sub = os.path.join(folder, "d%03d" % (i // 100))
    os.makedirs(sub, exist_ok=True)
    size = int(w * scale)
    with open(os.path.join(sub, "file %05d.bin" % i), "wb") as f:
        while size > 0:
            start = random.randrange(0, len(block) - 1)
            part = block[start:start + size]
            f.write(part)
            size -= len(part)
PY
echo "backup: $count files, $(du -sm "$source" | cut -f1) MB, $source -> $other"
find "$source" -type f -exec cat {} + > /dev/null  # the same warm cache for every run

seconds() {  # seconds COMMAND...: runs it and prints the wall time
    local start end
    start=$(date +%s%N)
    "$@" > /dev/null 2> "$work/err" || { echo "backup_bench: failed: $*" >&2; cat "$work/err" >&2; exit 1; }
    end=$(date +%s%N)
    awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e9 }'
}
best() {  # best A B: the smaller of two times
    awk -v a="$1" -v b="$2" 'BEGIN { print (b == "" || a < b) ? a : b }'
}
# Three rounds, each side's best time: the machine is shared, single runs vary widely.
cp_first="" ours_first="" rsync_same="" ours_same=""
rsync -a "$source/" "$other/rsync/"
for round in 1 2 3; do
    rm -rf "$other/cp" "$other/root"
    mkdir "$other/root"
    cp_first=$(best "$(seconds cp -a "$source" "$other/cp")" "$cp_first")
    ours_first=$(best "$(seconds "$cli" backup "$source" "$other/root" --yes)" "$ours_first")
    rsync_same=$(best "$(seconds rsync -a "$source/" "$other/rsync/")" "$rsync_same")
    ours_same=$(best "$(seconds "$cli" backup "$source" "$other/root" --yes)" "$ours_same")
done
copied=$(find "$other/root" -type f | wc -l)
if [ "$copied" -ne "$count" ]; then
    echo "backup_bench: $copied of $count files in the backup" >&2
    exit 1
fi
awk -v n="$copied" -v a="$ours_first" -v c="$cp_first" -v b="$ours_same" -v r="$rsync_same" \
    'BEGIN {
        printf "backup: first run %s s (%d files)   cp -a %s s   ratio %.2f (goal 1.3)\n", a, n, c, a / c
        printf "backup: no changes %s s   rsync -a %s s   ratio %.2f (goal 2)\n", b, r, b / r
    }'
