"""The game's purchase server, for tests and local play: purchase reports and customer-service
names and rewards by HTTP POST with JSON bodies, over plain HTTP or HTTPS with a test CA.
tests/peers/README.md describes how to start it, its control channel, knobs and log."""

import argparse
import contextlib
import http.server
import json
import os
import shutil
import signal
import socket
import sqlite3
import sys
import tempfile
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import purchase_tls  # noqa: E402
from purchase_control import ControlChannel, ControlCommands  # noqa: E402
from purchase_knobs import ENDPOINTS, Knobs  # noqa: E402
from purchase_records import Records, RequestLog, safe_fields, secret_hash  # noqa: E402

# The body keys of each request, in the order the game writes them.
REQUEST_KEYS = {
    "purchasePlaystore": ("packageName", "productID", "purchaseToken", "receiptDesc"),
    "purchaseAppstore": ("packageName", "receiptData", "receiptDesc"),
    "csNameCreate": ("packageName",),
    "csReward": ("packageName", "csName"),
}
CONTENT_TYPE = "text/json"
BODY_LIMIT = 1 << 20   # a request body larger than this is refused unread
MALFORMED_RESULT = -1  # the result of an answer to a request the server cannot read


def read_request_body(endpoint, raw):
    """The body as an ordered object, and the problems that make it unreadable."""
    try:
        pairs = json.loads(raw.decode("utf-8"), object_pairs_hook=lambda items: items)
    except (UnicodeDecodeError, ValueError) as error:
        return None, ["the body is not UTF-8 JSON: %s" % error]
    if not isinstance(pairs, list):
        return None, ["the body is not a JSON object"]
    keys = [key for key, _ in pairs]
    body = dict(pairs)
    problems = []
    expected = list(REQUEST_KEYS[endpoint])
    if keys != expected:
        problems.append("the keys are %s, not %s" % (keys, expected))
    for key in expected:
        if key in body and not isinstance(body[key], str):
            problems.append("%s is not a text" % key)
    return body, problems


class PurchaseServer(http.server.ThreadingHTTPServer):
    """Handles each connection on its own thread; the knobs, records and log are shared."""

    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, host, port, base_path, records, log, tls_context):
        super().__init__((host, port), PurchaseRequestHandler)
        self.base_path = base_path
        self.records = records
        self.log = log
        self.tls_context = tls_context
        self.scheme = "https" if tls_context else "http"
        self.knobs = Knobs()
        self.lock = threading.Lock()
        # Requests between their arrival and the log line of their answer.
        self.in_flight = 0
        self.settled = threading.Condition()
        self.quitting = threading.Event()
        self.counts = {}
        self.cs_serial = 0

    @property
    def port(self):
        return self.server_address[1]

    def finish_request(self, request, client_address):
        if self.tls_context:
            # The handshake runs on the connection's own thread, so a stalled client holds up
            # nobody, and a client that refuses the certificate shows in the log.
            request.settimeout(30)
            try:
                request = self.tls_context.wrap_socket(request, server_side=True)
            except (OSError, ValueError) as error:
                self.log.add("event", event="tls_failed", peer="%s:%d" % client_address[:2],
                             error=str(error))
                request.close()
                return
        super().finish_request(request, client_address)

    def handle_error(self, request, client_address):
        self.log.add("event", event="connection_failed", peer="%s:%d" % client_address[:2],
                     error=str(sys.exc_info()[1]))

    def answer_of(self, endpoint, body, knobs):
        """The answer record of an accepted request, and the report it leaves in the records."""
        result = knobs["result"]
        if endpoint == "purchasePlaystore":
            repeat = self.records.add_report(endpoint, body["packageName"], body["productID"],
                                             body["purchaseToken"], body["receiptDesc"], result)
            return {"orderId": body["receiptDesc"], "productID": body["productID"],
                    "receiptDesc": body["receiptDesc"], "result": result}, repeat
        if endpoint == "purchaseAppstore":
            repeat = self.records.add_report(endpoint, body["packageName"], "",
                                             body["receiptData"], body["receiptDesc"], result)
            return {"transactionID": "t" + secret_hash(body["receiptData"]), "productID": "",
                    "receiptDesc": body["receiptDesc"], "result": result}, repeat
        if endpoint == "csNameCreate":
            with self.lock:
                self.cs_serial += 1
                name = knobs["cs_name"] if knobs["cs_name"] is not None else "cs%06d" % self.cs_serial
            if result == 0:
                self.records.add_cs_name(body["packageName"], name)
            return {"result": result, "csName": name}, None
        return {"result": result, "rewards": knobs["rewards"]}, None

    def count(self, endpoint):
        with self.lock:
            self.counts[endpoint] = self.counts.get(endpoint, 0) + 1

    def summary(self):
        with self.lock:
            counts = dict(self.counts)
        return {"requests": counts, "reports": len(self.records.reports()),
                "cs_names": self.records.cs_name_count(), "log_entries": self.log.count}

    @contextlib.contextmanager
    def answering(self):
        with self.settled:
            self.in_flight += 1
        try:
            yield
        finally:
            with self.settled:
                self.in_flight -= 1
                self.settled.notify_all()

    def reset(self, records):
        # The client may hold an answer whose log line is still being written: let it land first,
        # so that nothing of before the reset comes after it.
        with self.settled:
            self.settled.wait_for(lambda: self.in_flight == 0, timeout=2.0)
        with self.lock:
            self.knobs.reset()
            self.counts = {}
        self.log.clear()
        if records:
            self.records.clear()


class PurchaseRequestHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    timeout = 30  # an idle kept-alive connection is closed after this long

    def log_message(self, format, *args):  # noqa: A002 - the server's own log has every request
        pass

    def do_POST(self):
        with self.server.answering():
            self._answer_post()

    def _answer_post(self):
        server = self.server
        entry = {"method": "POST", "path": self.path, "peer": "%s:%d" % self.client_address[:2],
                 "scheme": server.scheme, "content_type": self.headers.get("Content-Type")}
        endpoint = None
        if self.path.startswith(server.base_path):
            endpoint = self.path[len(server.base_path):]
        if endpoint not in ENDPOINTS:
            self._refuse(entry, 404, ["no endpoint %s" % self.path])
            return
        entry["endpoint"] = endpoint
        server.count(endpoint)
        length = self.headers.get("Content-Length")
        if length is None or not length.isdigit():
            self._refuse(entry, 411, ["no Content-Length"])
            return
        entry["content_length"] = int(length)
        if int(length) > BODY_LIMIT:
            self._refuse(entry, 413, ["the body is over %d bytes" % BODY_LIMIT])
            return
        raw = self.rfile.read(int(length))
        body, problems = read_request_body(endpoint, raw)
        if (entry["content_type"] or "").split(";")[0].strip().lower() != CONTENT_TYPE:
            problems.append("the content type is %r, not %r" % (entry["content_type"], CONTENT_TYPE))
        if body is not None:
            entry["keys"] = list(body)
            entry["fields"] = safe_fields(body)
        if problems:
            self._refuse(entry, 400, problems)
            return
        with server.lock:
            knobs = server.knobs.for_endpoint(endpoint)
        answer, repeat = server.answer_of(endpoint, body, knobs)
        entry.update(status=knobs["status"], answer=knobs["answer"], delay=knobs["delay"],
                     result=answer["result"])
        if repeat is not None:
            entry["repeat"] = repeat
        number = server.log.add("request", **entry)
        if knobs["delay"]:
            server.quitting.wait(knobs["delay"])
        self._send_answer(number, answer, knobs)

    def _send_answer(self, number, answer, knobs):
        mode = knobs["answer"]
        if mode == "drop":
            self.close_connection = True
            try:
                self.connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            self.server.log.add("answer", request=number, sent=False, reason="dropped")
            return
        if mode == "no_result":
            answer = {key: value for key, value in answer.items() if key != "result"}
        body = json.dumps(answer, separators=(",", ":")).encode("utf-8")
        if mode == "not_json":
            body = b"<html><body>the purchase server is resting</body></html>"
        elif mode == "oversized":
            body = b"{\"result\":0,\"pad\":\"" + b"x" * knobs["oversized_bytes"] + b"\"}"
        elif mode == "empty":
            body = b""
        self._write(number, knobs["status"], body)

    def _refuse(self, entry, status, problems):
        self.close_connection = True
        entry.update(status=status, problems=problems, result=MALFORMED_RESULT)
        number = self.server.log.add("request", **entry)
        body = json.dumps({"result": MALFORMED_RESULT, "error": "; ".join(problems)}).encode()
        self._write(number, status, body)

    def _write(self, number, status, body):
        try:
            self.send_response(status)
            self.send_header("Content-Type", CONTENT_TYPE + "; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            self.wfile.flush()
        except OSError as error:
            self.close_connection = True
            self.server.log.add("answer", request=number, sent=False, reason=str(error))
            return
        self.server.log.add("answer", request=number, sent=True, status=status, size=len(body))

    def _not_post(self):
        self._refuse({"method": self.command, "path": self.path,
                      "peer": "%s:%d" % self.client_address[:2], "scheme": self.server.scheme},
                     405, ["only POST is served"])

    do_GET = do_PUT = do_DELETE = do_HEAD = _not_post


def serve(server, control):
    """Runs until "quit", Ctrl-C, or until the process that started the server ends."""
    thread = threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.1},
                              daemon=True)
    thread.start()
    parent = os.getppid()
    try:
        while not server.quitting.wait(0.2) and os.getppid() == parent:
            pass
    finally:
        server.quitting.set()  # releases delayed answers
        server.shutdown()


def main(argv=None):
    parser = argparse.ArgumentParser(description="The game's purchase server, for tests and local play.")
    parser.add_argument("--host", default="127.0.0.1", help="address to listen on (127.0.0.1)")
    parser.add_argument("--port", type=int, default=3000, help="TCP port; 0 picks a free one")
    parser.add_argument("--control-port", type=int, default=None,
                        help="loopback TCP port of the control channel; 0 picks a free one")
    parser.add_argument("--base", default="/request/", help="the path every endpoint sits under")
    parser.add_argument("--tls", action="store_true", help="serve HTTPS with a test CA's certificate")
    parser.add_argument("--cert-dir", default=None,
                        help="where the certificates are made, or kept from an earlier start "
                             "(default: a temporary folder, removed at exit)")
    parser.add_argument("--db", default=":memory:", help="SQLite file of the records, or :memory:")
    parser.add_argument("--log", default=None, help="write the log as JSON lines to FILE, or - for stdout")
    parser.add_argument("--knobs", default=None, help="a JSON object of knobs to start with")
    args = parser.parse_args(argv)
    if not (args.base.startswith("/") and args.base.endswith("/")):
        parser.error("--base starts and ends with /")

    knobs = Knobs()
    try:
        start_knobs = json.loads(args.knobs or "{}")
        knobs.set_start(start_knobs)
    except ValueError as error:
        print("purchase-server: bad --knobs: %s" % error, file=sys.stderr)
        return 2
    temporary = None
    context = None
    paths = {}
    try:
        if args.tls:
            folder = args.cert_dir
            if folder is None:
                folder = temporary = tempfile.mkdtemp(prefix="qelvo-purchase-tls-")
            paths = purchase_tls.make_certificates(folder)
            context = purchase_tls.server_context(paths)
        stream = None
        if args.log == "-":
            stream = sys.stdout
        elif args.log:
            stream = open(args.log, "a", encoding="utf-8")
        server = PurchaseServer(args.host, args.port, args.base, Records(args.db),
                                RequestLog(stream), context)
    except (OSError, sqlite3.Error) as error:
        print("purchase-server: cannot start: %s" % error, file=sys.stderr)
        if temporary:
            shutil.rmtree(temporary, ignore_errors=True)
        return 1
    server.knobs = knobs
    control = ControlChannel(ControlCommands(server), args.control_port) \
        if args.control_port is not None else None
    host = "127.0.0.1" if args.host in ("0.0.0.0", "") else args.host
    ready = {"ready": True, "host": args.host, "port": server.port,
             "control_port": control.port if control else None, "scheme": server.scheme,
             "base_url": "%s://%s:%d%s" % (server.scheme, host, server.port, args.base),
             "ca_file": paths.get("ca"), "stranger_ca_file": paths.get("stranger-ca")}
    # A test that ends the server with SIGTERM still gets the temporary certificates removed.
    signal.signal(signal.SIGTERM, lambda number, frame: server.quitting.set())
    sys.stdout.write(json.dumps(ready) + "\n")
    sys.stdout.flush()
    try:
        serve(server, control)
    except KeyboardInterrupt:
        pass
    finally:
        if control:
            control.close()
        server.server_close()
        server.records.close()
        if temporary:
            shutil.rmtree(temporary, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
