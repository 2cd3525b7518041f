#!/usr/bin/env bash
# The sitemap update against curl: 1,000 dated pages of one local host (an HTTP/1.1 server
# that keeps connections open, started here on 127.0.0.1), quib-cli sitemap probing each
# page's Last-Modified, next to one curl --head call over the same addresses. Prints wall
# times and the ratio (goal: within 1.5 times).
#   bench/sitemap_bench.sh [BUILD_DIR] [PAGES]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
pages=${2:-1000}
cli="$build/src/cli/quib-cli"
for tool in curl python3 "$cli"; do
    command -v "$tool" > /dev/null || { echo "sitemap_bench: $tool is missing" >&2; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/quib-sitemap-bench-XXXXXX")
server_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cat > "$work/server.py" <<'PY'
import http.server, socketserver, sys
class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    def do_HEAD(self):
        self.send_response(200)
        self.send_header("Last-Modified", "Tue, 01 Dec 2026 10:00:00 GMT")
        self.send_header("Content-Length", "0")
        self.end_headers()
    do_GET = do_HEAD
    def log_message(self, *args):
        pass
with socketserver.TCPServer(("127.0.0.1", 0), Handler) as server:
    print(server.server_address[1], flush=True)
    server.serve_forever()
PY
python3 "$work/server.py" > "$work/port" &
server_pid=$!
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(cat "$work/port")

{
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo '<urlset xmlns="http://www.sitemaps.org/schemas/sitemap/0.9">'
    for i in $(seq "$pages"); do
        printf '<url><loc>http://127.0.0.1:%s/page%d.html</loc><lastmod>2026-01-01T00:00:00+00:00</lastmod></url>\n' "$port" "$i"
    done
    echo '</urlset>'
} > "$work/sitemap.xml"
for i in $(seq "$pages"); do echo "http://127.0.0.1:$port/page$i.html"; done > "$work/urls"

seconds() {
    local start end
    start=$(date +%s%N)
    "$@" > "$work/out" 2> /dev/null || true
    end=$(date +%s%N)
    echo $((end - start))
}
ours=$(seconds "$cli" sitemap "$work/sitemap.xml")
changed=$(grep -c "2026-12-01T10:00:00+00:00" "$work/out" || true)
# shellcheck disable=SC2046 # one argument per address
theirs=$(seconds curl --head -s $(cat "$work/urls"))
awk -v o="$ours" -v t="$theirs" -v n="$pages" -v c="$changed" 'BEGIN {
    printf "sitemap: %d pages, %d newer   quib-cli %.3f s   curl --head %.3f s   ratio %.2f\n",
           n, c, o / 1e9, t / 1e9, o / t }'
