#!/usr/bin/env bash
# The backup copy of a generated folder (FILES files, MB megabytes in all, in folders of 100)
# from the temp folder to a backup root on a second file system (/dev/shm): a first backup
# next to cp -a of the same folder, and a run that finds nothing changed next to rsync -a on
# an unchanged copy. Both sides read a warm cache. Prints wall times and the ratios (goals:
# 1.3 for the first backup, 2 for the run without changes).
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
# The exit code 2 would mean newer files in the backup: none here.
mkdir "$other/root"
cp_first=$(seconds cp -a "$source" "$other/cp")
ours_first=$(seconds "$cli" backup "$source" "$other/root" --yes)
rsync -a "$source/" "$other/rsync/"
rsync_same=$(seconds rsync -a "$source/" "$other/rsync/")
ours_same=$(seconds "$cli" backup "$source" "$other/root" --yes)
copied=$(find "$other/root" -type f | wc -l)
awk -v n="$copied" -v a="$ours_first" -v c="$cp_first" -v b="$ours_same" -v r="$rsync_same" \
    'BEGIN {
        printf "backup: first run %s s (%d files)   cp -a %s s   ratio %.2f (goal 1.3)\n", a, n, c, a / c
        printf "backup: no changes %s s   rsync -a %s s   ratio %.2f (goal 2)\n", b, r, b / r
    }'
