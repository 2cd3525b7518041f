#!/usr/bin/env bash
# Downloading a large body from the local test server: fetch to file (HttpFetcher, with its
# multi loop, temporary file and rename) next to a bare libcurl loop writing the same body,
# and quib-cli fetch next to curl -o. Prints wall times and the ratios.
#   bench/http_fetch.sh [BUILD_DIR] [BYTES]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
bytes=${2:-209715200}
root=$(cd "$(dirname "$0")/.." && pwd)
cli="$build/src/cli/quib-cli"
for tool in python3 curl "$cli" "$build/bench/quib_bench"; do
    command -v "$tool" > /dev/null || { echo "http_fetch: $tool is missing" >&2; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/quib-http-bench-XXXXXX")
# The server ends when its standard input closes, that is with this script.
exec 3> >(python3 "$root/tests/support/http_test_server.py" --until-stdin-closes \
          > "$work/ports" 2> /dev/null)
trap 'exec 3>&-; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/ports" ] && break; sleep 0.1; done
read -r _ port _ < "$work/ports"
address="127.0.0.1:$port"
url="http://$address/bytes?size=$bytes"
echo "http fetch: $((bytes / 1048576)) MB from $address"

QUIB_BENCH_HTTP="$address" QUIB_BENCH_HTTP_SIZE="$bytes" TMPDIR="$work" \
    "$build/bench/quib_bench" --benchmark_filter='BM_Http' --benchmark_format=json \
    > "$work/bench.json" 2> /dev/null
python3 - "$work/bench.json" <<'PY'
import json, sys
times = {b["name"].split("/")[0]: b["real_time"] for b in json.load(open(sys.argv[1]))["benchmarks"]}
bare, ours = times["BM_HttpBareCurlLoop"], times["BM_HttpFetchToFile"]
print("  bare libcurl loop   %8.0f ms" % bare)
print("  fetch to file       %8.0f ms   ratio %.2f (target 1.2 or less)" % (ours, ours / bare))
PY

# best SECONDS of three runs of COMMAND...
best() {
    local best_ns=0 start end ns
    for _ in 1 2 3; do
        rm -f "$work"/dl/* "$work/curl.out"
        start=$(date +%s%N)
        "$@" > /dev/null 2>&1
        end=$(date +%s%N)
        ns=$((end - start))
        if [ "$best_ns" -eq 0 ] || [ "$ns" -lt "$best_ns" ]; then best_ns=$ns; fi
    done
    echo "$best_ns"
}
mkdir -p "$work/dl"
curl_ns=$(best curl -s -o "$work/curl.out" "$url")
cli_ns=$(best "$cli" fetch --plain --dir "$work/dl" "$url")
awk -v c="$curl_ns" -v q="$cli_ns" 'BEGIN {
    printf "  curl -o             %8.0f ms\n", c / 1e6
    printf "  quib-cli fetch      %8.0f ms   ratio %.2f\n", q / 1e6, q / c }'
