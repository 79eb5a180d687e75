#!/usr/bin/env python3
"""A small remote-config server for the fetch test, on 127.0.0.1 only.

/good.json   a good document          /missing     404
/slow.json   answers after 5 s        /big.json    1 MiB document
/invalid.json  not JSON
Writes the port it listens on to the file named by its first argument.
"""
import http.server
import json
import sys
import time

GOOD = json.dumps({"interNetwork": "1", "adDelay": "12.5", "WinLose": 3, "flag": True}).encode()
BIG = json.dumps({"adDelay": "x" * (1024 * 1024)}).encode()


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        if self.path == "/good.json":
            self.send(GOOD)
        elif self.path == "/slow.json":
            time.sleep(5)
            self.send(GOOD)
        elif self.path == "/big.json":
            self.send(BIG)
        elif self.path == "/invalid.json":
            self.send(b'{"adDelay": "5",')
        else:
            self.send_error(404)

    def send(self, body):
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client gave up (size cap, timeout): that is the test

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
with open(sys.argv[1], "w") as f:
    f.write(str(server.server_address[1]))
server.serve_forever()
