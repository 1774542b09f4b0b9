#!/usr/bin/env python3
"""A local HTTPS stand-in for the studio service.

Serves the files of a folder over HTTPS with the certificate that the shell
pins for its studio host. Query strings are ignored when files are looked up,
so "/?v=3" serves index.html. Pages can report to the server with
POST /__report (the body is printed as one line on standard output and kept
in memory for whoever embeds the server).

Run on its own:  studio_server.py --cert C --key K [--port 47443] [--root DIR]
"""
import argparse
import http.server
import json
import os
import ssl
import sys
import threading
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))


class StudioHandler(http.server.SimpleHTTPRequestHandler):
    server_version = "CorvaneStudioStandIn/1"
    # Extra response headers for every file (COOP/COEP for benchmark pages).
    extra_headers = {}

    def __init__(self, request, client_address, server):
        super().__init__(request, client_address, server, directory=server.root)

    def log_message(self, fmt, *args):
        if self.server.verbose:
            sys.stderr.write("studio: " + (fmt % args) + "\n")

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        for name, value in self.server.extra_headers.items():
            self.send_header(name, value)
        super().end_headers()

    def do_GET(self):
        self.server.record_request(self)
        handler = self.server.routes.get(urllib.parse.urlsplit(self.path).path)
        if handler:
            return handler(self)
        return super().do_GET()

    def do_POST(self):
        self.server.record_request(self)
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        path = urllib.parse.urlsplit(self.path).path
        if path == "/__report":
            self.server.add_report(body.decode("utf-8", "replace"))
            self.send_response(204)
            self.end_headers()
            return
        handler = self.server.routes.get(path)
        if handler:
            return handler(self, body)
        self.send_error(404)

    def translate_path(self, path):
        # The query never selects a file: "/?v=3" is "/".
        return super().translate_path(urllib.parse.urlsplit(path).path)


class StudioServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, port, cert, key, root, verbose=False, extra_headers=None):
        super().__init__(("127.0.0.1", port), StudioHandler)
        self.root = root
        self.verbose = verbose
        self.extra_headers = dict(extra_headers or {})
        self.routes = {}
        self.requests = []  # (method, path, headers dict)
        self.reports = []
        self.report_times = []  # time.monotonic() of each report's arrival
        self.changed = threading.Condition()
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        self.socket = context.wrap_socket(self.socket, server_side=True)

    def record_request(self, handler):
        with self.changed:
            self.requests.append((handler.command, handler.path, dict(handler.headers.items())))
            self.changed.notify_all()

    def add_report(self, text):
        arrived = time.monotonic()
        print("report " + text, flush=True)
        with self.changed:
            self.report_times.append(arrived)
            try:
                self.reports.append(json.loads(text))
            except ValueError:
                self.reports.append(text)
            self.changed.notify_all()

    def wait_for(self, predicate, timeout):
        """Waits until predicate(self) is true; answers its last value."""
        with self.changed:
            self.changed.wait_for(lambda: predicate(self), timeout)
            return predicate(self)

    def handle_error(self, request, client_address):
        # Clients that drop connections (a closing web view) are not errors.
        pass

    def start(self):
        thread = threading.Thread(target=self.serve_forever, daemon=True)
        thread.start()
        return thread


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--port", type=int, default=47443)
    parser.add_argument("--root", default=os.path.join(HERE, "site"))
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()
    server = StudioServer(args.port, args.cert, args.key, args.root, args.verbose)
    print("studio stand-in at https://localhost:%d/" % args.port, flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
