#!/usr/bin/env bash
# The image map against ImageMagick's montage building the same grid from the same files:
# 200 JPEG pictures of 3000 x 2000, 10 columns of 200 x 150 cells with 5 pixel margins, on
# black, written as PNG. Prints wall times and the ratio (goal: no slower than montage).
#   bench/imagemap_bench.sh [BUILD_DIR] [PICTURES]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
count=${2:-200}
cli="$build/src/cli/quib-cli"
for tool in convert montage "$cli"; do
    command -v "$tool" > /dev/null || { echo "imagemap_bench: $tool is missing" >&2; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/quib-imagemap-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

# One camera-sized picture with detail (a gradient and noise), copied under each name.
convert -size 3000x2000 gradient:red-blue -attenuate 0.3 +noise Gaussian -quality 90 "$work/p.jpg"
{
    printf 'Pictures\r\n'
    printf '\t-_gf_imagemap="bench" colcount="10" colstep="200" colspace="5" rowstep="150" rowspace="5" \r\n'
    for i in $(seq -w 1 "$count"); do
        cp "$work/p.jpg" "$work/p$i.jpg"
        printf '\t# %s/p%s.jpg\r\n' "$work" "$i"
    done
} > "$work/tree.txt"
"$cli" txt2db "$work/tree.txt" "$work/map.quib" > /dev/null

seconds() {
    local start end
    start=$(date +%s%N)
    "$@" > /dev/null 2>&1
    end=$(date +%s%N)
    echo $((end - start))
}
ours=$(seconds "$cli" imagemap "$work/map.quib" 2 "$work/ours.png")
# montage decodes each JPEG at about the cell size too (jpeg:size), as ours does.
theirs=$(seconds montage -define jpeg:size=380x280 "$work"/p[0-9]*.jpg -tile 10x \
    -geometry 190x140+5+5 -background black \
    "$work/montage.png")
awk -v o="$ours" -v t="$theirs" -v n="$count" -v s="$(identify -format '%wx%h' "$work/ours.png")" \
    -v m="$(identify -format '%wx%h' "$work/montage.png")" 'BEGIN {
    printf "imagemap: %d JPEGs of 3000x2000   quib-cli %.2f s (%s)   montage %.2f s (%s)   ratio %.2f\n",
           n, o / 1e9, s, t / 1e9, m, o / t }'
