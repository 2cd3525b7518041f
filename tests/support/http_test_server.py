#!/usr/bin/env python3
"""A small HTTP and HTTPS server on 127.0.0.1 for the network tests and benchmarks.

It takes free ports, prints "PORTS <http> <https>" (https 0 without a certificate) on one
line and serves until it is killed (or, with --until-stdin-closes, until its standard input
closes, so that it cannot outlive the test that started it). Every answer is made up from the request path:

  /page.html             a small web page with a title
  /status/N              status N with a short error page
  /empty                 200 with no body
  /redirect/N            N redirects, then /page.html
  /loop                  redirects to itself
  /to-scheme?to=URL      a redirect to any address (another scheme, another port)
  /gzip, /deflate        a compressed page (when the client accepts it)
  /bomb?size=N           gzip that unpacks to N zero bytes
  /bytes?size=N          N bytes of text, streamed
  /lastmod               Last-Modified: Tue, 15 Nov 1994 08:12:31 GMT
  /lastmod?at=N          Last-Modified: N seconds after 1970 (UTC); any path below
                         /lastmod/ answers the same, so a sitemap can list many pages
  /setcookie             sets a cookie and redirects to /showcookie
  /showcookie            the Cookie header it was sent
  /headers               the User-Agent and Accept headers it was sent
  /stall                 a few bytes, then nothing for a minute
  /slowhead              nothing at all for a minute
  /trickle?seconds=N     2 bytes a second for N seconds (for HEAD, a header that long)
  /race?path=P&size=N    N bytes; before the last ones the file P is made (as if another
                         program saved a file under the download's name meanwhile)
  /file/NAME             the file NAME from the folder given with --files
  /feedfile/NAME         the same as a feed, with the file's time as Last-Modified
  /w/index.php?action=raw&title=T&maxlag=4
                         the file T.wiki from the --files folder, as a wiki sends raw page
                         text; 400 unless the query and the Accept header are those of the
                         page analysis; the title "Moved" redirects to "Harbour_Town"
"""
import argparse
import email.utils
import gzip
import http.server
import os
import ssl
import sys
import threading
import time
import urllib.parse
import zlib

PAGE = (b"<html><head><title>Local test page for quIb</title></head>"
        b"<body><p>Hello from the test server.</p></body></html>\n")


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "quib-test/1"
    files = None

    def log_message(self, fmt, *args):
        pass

    def send_body(self, status, body, content_type="text/html", headers=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def redirect(self, location):
        self.send_body(302, b"moved\n", headers=[("Location", location)])

    def do_HEAD(self):
        self.do_GET()

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        path = url.path
        query = dict(urllib.parse.parse_qsl(url.query))
        size = int(query.get("size", "0"))
        accepted = self.headers.get("Accept-Encoding", "")
        try:
            if path == "/page.html" or path == "/":
                self.send_body(200, PAGE)
            elif path.startswith("/status/"):
                code = int(path.split("/")[2])
                self.send_body(code, b"Error page %d of the test server\n" % code)
            elif path == "/empty":
                self.send_body(200, b"")
            elif path.startswith("/redirect/"):
                left = int(path.split("/")[2])
                self.redirect("/redirect/%d" % (left - 1) if left > 1 else "/page.html")
            elif path == "/loop":
                self.redirect("/loop")
            elif path == "/to-scheme":
                self.redirect(query["to"])
            elif path == "/gzip" and "gzip" in accepted:
                self.send_body(200, gzip.compress(PAGE), headers=[("Content-Encoding", "gzip")])
            elif path == "/deflate" and "deflate" in accepted:
                self.send_body(200, zlib.compress(PAGE),
                               headers=[("Content-Encoding", "deflate")])
            elif path in ("/gzip", "/deflate"):
                self.send_body(406, b"compression not accepted\n")
            elif path == "/bomb":
                self.send_body(200, gzip.compress(b"\0" * size, 9),
                               headers=[("Content-Encoding", "gzip")])
            elif path == "/bytes":
                self.stream(size)
            elif (path == "/lastmod" or path.startswith("/lastmod/")) and "at" in query:
                stamp = email.utils.formatdate(int(query["at"]), usegmt=True)
                self.send_body(200, PAGE, headers=[("Last-Modified", stamp)])
            elif path == "/lastmod":
                self.send_body(200, PAGE,
                               headers=[("Last-Modified", "Tue, 15 Nov 1994 08:12:31 GMT")])
            elif path == "/setcookie":
                self.send_response(302)
                self.send_header("Set-Cookie", "session=s3cr3t; Path=/")
                self.send_header("Location", "/showcookie")
                self.send_header("Content-Length", "0")
                self.end_headers()
            elif path == "/showcookie":
                cookie = self.headers.get("Cookie", "(no cookie)")
                self.send_body(200, ("cookie: %s\n" % cookie).encode(), "text/plain")
            elif path == "/headers":
                text = "agent: %s\naccept: %s\n" % (self.headers.get("User-Agent"),
                                                    self.headers.get("Accept"))
                self.send_body(200, text.encode(), "text/plain")
            elif path == "/slowhead":
                time.sleep(60)
            elif path == "/trickle":
                self.trickle(int(query.get("seconds", "30")))
            elif path == "/race":
                self.race(query["path"], size)
            elif path == "/stall":
                self.send_response(200)
                self.send_header("Content-Length", "1000")
                self.end_headers()
                self.wfile.write(b"0123456789")
                self.wfile.flush()
                time.sleep(60)
            elif path == "/w/index.php":
                self.raw_page(query)
            elif path.startswith("/feedfile/") and self.files:
                name = os.path.basename(urllib.parse.unquote(path[len("/feedfile/"):]))
                full = os.path.join(self.files, name)
                if not os.path.isfile(full):
                    self.send_body(404, b"Not found\n")
                    return
                with open(full, "rb") as f:
                    stamp = email.utils.formatdate(os.path.getmtime(full), usegmt=True)
                    self.send_body(200, f.read(), "application/rss+xml",
                                   headers=[("Last-Modified", stamp)])
            elif path.startswith("/file/") and self.files:
                name = os.path.basename(urllib.parse.unquote(path[len("/file/"):]))
                with open(os.path.join(self.files, name), "rb") as f:
                    self.send_body(200, f.read(), "application/octet-stream")
            else:
                self.send_body(404, b"Not found\n")
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass

    def raw_page(self, query):
        title = query.get("title", "")
        if (query.get("action") != "raw" or query.get("maxlag") != "4" or
                self.headers.get("Accept") != "application/JSON; text/plain"):
            self.send_body(400, b"not a raw page request\n", "text/plain")
        elif title == "Moved":
            self.redirect("/w/index.php?action=raw&title=Harbour_Town&maxlag=4")
        else:
            name = os.path.join(self.files or "", title + ".wiki")
            if self.files and "/" not in title and os.path.isfile(name):
                with open(name, "rb") as f:
                    self.send_body(200, f.read(), "text/x-wiki; charset=UTF-8")
            else:
                self.send_body(404, b"no such page\n", "text/plain")

    def trickle(self, seconds):
        self.send_response(200)
        if self.command == "HEAD":
            self.flush_headers()
            self.wfile.write(b"X-Slow: ")
            for _ in range(seconds):
                self.wfile.write(b"ab")
                self.wfile.flush()
                time.sleep(1)
            self.wfile.write(b"\r\n")
            self.end_headers()
            return
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(2 * seconds))
        self.end_headers()
        for _ in range(seconds):
            self.wfile.write(b"ab")
            self.wfile.flush()
            time.sleep(1)

    def race(self, target, size):
        body = (b"downloaded body line\n" * (size // 21 + 1))[:size]
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(size))
        self.end_headers()
        half = size // 2
        self.wfile.write(body[:half])
        self.wfile.flush()
        time.sleep(0.3)
        with open(target, "xb") as f:
            f.write(b"made while the download ran\n")
        self.wfile.write(body[half:])

    def stream(self, size):
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(size))
        self.end_headers()
        if self.command == "HEAD":
            return
        block = (b"quIb test body line of text.\n" * 2260)[:65536]
        left = size
        while left > 0:
            chunk = block[:min(left, len(block))]
            self.wfile.write(chunk)
            left -= len(chunk)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True


class TlsServer(Server):
    """Shakes hands in the request's own thread, so that a client that never finishes
    its handshake (or speaks plain HTTP) holds up no one else."""
    context = None

    def finish_request(self, request, client_address):
        try:
            request = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError):
            return
        super().finish_request(request, client_address)


def serve(server):
    threading.Thread(target=server.serve_forever, daemon=True).start()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--files")
    parser.add_argument("--until-stdin-closes", action="store_true")
    args = parser.parse_args()
    Handler.files = args.files
    plain = Server(("127.0.0.1", 0), Handler)
    serve(plain)
    tls_port = 0
    if args.cert and args.key:
        secure = TlsServer(("127.0.0.1", 0), Handler)
        secure.context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        secure.context.load_cert_chain(args.cert, args.key)
        serve(secure)
        tls_port = secure.server_address[1]
    print("PORTS %d %d" % (plain.server_address[1], tls_port), flush=True)
    try:
        if args.until_stdin_closes:
            sys.stdin.buffer.read()
        else:
            while True:
                time.sleep(3600)
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
