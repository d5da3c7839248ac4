"""The purchase test server against a tiny HTTP client of its own (http.client and ssl)."""

import http.client
import json
import os
import socket
import ssl
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SERVER = os.path.join(HERE, "purchase_server.py")
sys.path.insert(0, HERE)
from purchase_records import secret_hash  # noqa: E402

REPORT = {"packageName": "com.varokgames.qelvo", "productID": "com.varokgames.qelvo.iap.carat300",
          "purchaseToken": "token-that-must-never-show", "receiptDesc": "GPA.1234-5678"}


class ServerProcess:
    """The server as a child process, with its ready line and a control connection."""

    def __init__(self, *arguments):
        self.process = subprocess.Popen([sys.executable, "-B", SERVER, "--port", "0",
                                         "--control-port", "0", *arguments],
                                        stdout=subprocess.PIPE, text=True)
        self.ready = json.loads(self.process.stdout.readline())
        self.control = socket.create_connection(("127.0.0.1", self.ready["control_port"]), timeout=10)
        self.replies = self.control.makefile("r", encoding="utf-8")

    def command(self, cmd, **fields):
        self.control.sendall((json.dumps({"cmd": cmd, **fields}) + "\n").encode())
        return json.loads(self.replies.readline())

    def ok(self, cmd, **fields):
        reply = self.command(cmd, **fields)
        if not reply["ok"]:
            raise AssertionError("%s refused: %s" % (cmd, reply))
        return reply

    def close(self):
        if self.process.poll() is None:
            try:
                self.command("quit")
            except (OSError, ValueError):
                pass
        self.replies.close()
        self.control.close()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.process.stdout.close()


def post(ready, endpoint, body, context=None, host="127.0.0.1", content_type="text/json",
         timeout=10, raw=None):
    """(status, body text) of one POST to the server."""
    if ready["scheme"] == "https":
        connection = http.client.HTTPSConnection(host, ready["port"], timeout=timeout, context=context)
    else:
        connection = http.client.HTTPConnection(host, ready["port"], timeout=timeout)
    try:
        data = raw if raw is not None else json.dumps(body).encode("utf-8")
        connection.request("POST", "/request/" + endpoint, data, {"Content-Type": content_type})
        answer = connection.getresponse()
        return answer.status, answer.read().decode("utf-8", errors="replace")
    finally:
        connection.close()


class PlainServerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = ServerProcess()

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def setUp(self):
        self.server.ok("reset", records=True)

    def post(self, endpoint, body, **options):
        return post(self.server.ready, endpoint, body, **options)

    def test_ready_line_names_the_plain_base_url(self):
        ready = self.server.ready
        self.assertEqual(ready["scheme"], "http")
        self.assertEqual(ready["base_url"], "http://127.0.0.1:%d/request/" % ready["port"])
        self.assertIsNone(ready["ca_file"])

    def test_an_accepted_report_is_kept_and_answered_in_order_without_secrets_in_the_log(self):
        status, text = self.post("purchasePlaystore", REPORT)
        self.assertEqual(status, 200)
        self.assertEqual(text, '{"orderId":"GPA.1234-5678","productID":"com.varokgames.qelvo.iap.carat300",'
                               '"receiptDesc":"GPA.1234-5678","result":0}')
        report, = self.server.ok("reports")["reports"]
        self.assertEqual((report["productID"], report["result"], report["secret_hash"]),
                         (REPORT["productID"], 0, secret_hash(REPORT["purchaseToken"])))
        request, = self.server.ok("log", where={"type": "request"})["entries"]
        self.assertEqual(request["keys"], list(REPORT))
        self.assertEqual(request["fields"]["purchaseToken_hash"], secret_hash(REPORT["purchaseToken"]))
        self.assertEqual((request["repeat"], request["result"], request["content_type"]), (0, 0, "text/json"))
        whole_log = json.dumps(self.server.ok("log")["entries"])
        for secret in (REPORT["purchaseToken"], REPORT["receiptDesc"]):
            self.assertNotIn(secret, whole_log)

    def test_a_report_sent_again_counts_the_earlier_accepted_ones(self):
        self.server.ok("set", knobs={"result": 1})
        self.post("purchasePlaystore", REPORT)
        self.server.ok("set", knobs={"result": 0})
        self.post("purchasePlaystore", REPORT)
        self.post("purchasePlaystore", REPORT)
        repeats = [e["repeat"] for e in self.server.ok("log", where={"type": "request"})["entries"]]
        self.assertEqual(repeats, [0, 0, 1])
        self.assertEqual([r["result"] for r in self.server.ok("reports")["reports"]], [1, 0, 0])

    def test_answer_knobs(self):
        cases = [
            ({"result": 1}, 200, '"result":1'),
            ({"status": 500}, 500, '"result":0'),
            ({"answer": "no_result"}, 200, None),
            ({"answer": "not_json"}, 200, "<html>"),
            ({"answer": "empty"}, 200, ""),
        ]
        for knobs, status, text in cases:
            with self.subTest(knobs=knobs):
                self.server.ok("reset")
                self.server.ok("set", knobs=knobs)
                got_status, got_text = self.post("purchasePlaystore", REPORT)
                self.assertEqual(got_status, status)
                if text is None:
                    self.assertNotIn("result", json.loads(got_text))
                elif text:
                    self.assertIn(text, got_text)
                else:
                    self.assertEqual(got_text, "")

    def test_an_oversized_answer_has_the_size_asked(self):
        self.server.ok("set", knobs={"answer": "oversized", "oversized_bytes": 200_000})
        _, text = self.post("purchasePlaystore", REPORT)
        self.assertGreater(len(text), 200_000)

    def test_a_dropped_connection_gives_no_answer_but_keeps_the_report(self):
        self.server.ok("set", knobs={"answer": "drop"})
        with self.assertRaises((http.client.HTTPException, ConnectionError)):
            self.post("purchasePlaystore", REPORT)
        self.assertEqual(len(self.server.ok("reports")["reports"]), 1)
        answer, = self.server.ok("log", where={"type": "answer"})["entries"]
        self.assertEqual((answer["sent"], answer["reason"]), (False, "dropped"))

    def test_a_delay_holds_the_answer_and_a_client_time_out_does_not_stop_the_server(self):
        self.server.ok("set", knobs={"delay": 0.6})
        started = time.monotonic()
        self.assertEqual(self.post("purchasePlaystore", REPORT)[0], 200)
        self.assertGreaterEqual(time.monotonic() - started, 0.55)
        self.server.ok("set", knobs={"delay": 2})
        with self.assertRaises(socket.timeout):
            self.post("purchasePlaystore", REPORT, timeout=0.3)
        self.server.ok("set", knobs={"delay": 0})
        self.assertEqual(self.post("csNameCreate", {"packageName": "p"})[0], 200)

    def test_knobs_of_one_endpoint_win_over_the_global_ones(self):
        self.server.ok("set", knobs={"result": 1, "endpoints": {"csNameCreate": {"result": 0}}})
        self.assertIn('"result":1', self.post("purchasePlaystore", REPORT)[1])
        self.assertIn('"result":0', self.post("csNameCreate", {"packageName": "p"})[1])

    def test_a_wrong_knob_changes_nothing(self):
        before = self.server.ok("knobs")["knobs"]
        for knobs in ({"result": 1, "answer": "sometimes"}, {"delay": -1}, {"nope": 1},
                      {"endpoints": {"purchase": {"result": 1}}}, {"status": 99}):
            with self.subTest(knobs=knobs):
                self.assertFalse(self.server.command("set", knobs=knobs)["ok"])
                self.assertEqual(self.server.ok("knobs")["knobs"], before)

    def test_customer_service_names_and_rewards(self):
        first = json.loads(self.post("csNameCreate", {"packageName": "p"})[1])
        second = json.loads(self.post("csNameCreate", {"packageName": "p"})[1])
        self.assertEqual(list(first), ["result", "csName"])
        self.assertNotEqual(first["csName"], second["csName"])
        rewards = [{"type": "carat", "value": 3}, {"type": "stage", "value": 40}]
        self.server.ok("set", knobs={"rewards": rewards, "endpoints": {"csNameCreate": {"cs_name": "cs-fixed"}}})
        self.assertEqual(json.loads(self.post("csReward", {"packageName": "p", "csName": "cs1"})[1]),
                         {"result": 0, "rewards": rewards})
        self.assertEqual(json.loads(self.post("csNameCreate", {"packageName": "p"})[1])["csName"], "cs-fixed")
        self.assertNotIn("cs-fixed", json.dumps(self.server.ok("log")["entries"]))

    def test_the_apple_store_report(self):
        body = {"packageName": "p", "receiptData": "MIIT-receipt", "receiptDesc": "1000000"}
        answer = json.loads(self.post("purchaseAppstore", body)[1])
        self.assertEqual(list(answer), ["transactionID", "productID", "receiptDesc", "result"])
        self.assertEqual(self.server.ok("reports")["reports"][0]["secret_hash"], secret_hash("MIIT-receipt"))

    def test_requests_the_server_cannot_read_are_refused_and_logged(self):
        reordered = {k: REPORT[k] for k in ("productID", "packageName", "purchaseToken", "receiptDesc")}
        cases = [
            ("purchasePlaystore", {"raw": json.dumps(reordered).encode()}, 400, "keys"),
            ("purchasePlaystore", {"raw": b"{not json"}, 400, "not UTF-8 JSON"),
            ("purchasePlaystore", {"raw": json.dumps({**REPORT, "productID": 7}).encode()}, 400, "not a text"),
            ("csNameCreate", {"raw": b'{"packageName":"p"}', "content_type": "application/json"}, 400, "content type"),
            ("purchase", {"raw": b"{}"}, 404, "no endpoint"),
        ]
        for endpoint, options, status, problem in cases:
            with self.subTest(endpoint=endpoint, problem=problem):
                self.server.ok("reset")
                got_status, text = self.post(endpoint, None, **options)
                self.assertEqual(got_status, status)
                self.assertEqual(json.loads(text)["result"], -1)
                entry, = self.server.ok("log", where={"type": "request"})["entries"]
                self.assertIn(problem, " ".join(entry["problems"]))
        self.assertEqual(self.server.ok("reports")["reports"], [])

    def test_reset_brings_back_the_start_and_keeps_records_unless_asked(self):
        self.server.ok("set", knobs={"result": 1})
        self.post("purchasePlaystore", REPORT)
        self.server.ok("reset")
        self.assertEqual(self.server.ok("knobs")["knobs"]["result"], 0)
        self.assertEqual(self.server.ok("log")["entries"], [])
        self.assertEqual(self.server.ok("stats")["reports"], 1)
        self.server.ok("reset", records=True)
        self.assertEqual(self.server.ok("stats")["reports"], 0)


class TlsServerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.server = ServerProcess("--tls", "--cert-dir", cls.folder.name, "--knobs", '{"result": 1}')

    @classmethod
    def tearDownClass(cls):
        cls.server.close()
        cls.folder.cleanup()

    def context(self, ca):
        return ssl.create_default_context(cafile=ca)

    def test_the_test_ca_verifies_the_server_for_both_names(self):
        ready = self.server.ready
        self.assertEqual(ready["base_url"], "https://127.0.0.1:%d/request/" % ready["port"])
        for host in ("127.0.0.1", "localhost"):
            with self.subTest(host=host):
                status, text = post(ready, "purchasePlaystore", REPORT,
                                    context=self.context(ready["ca_file"]), host=host)
                self.assertEqual(status, 200)
                self.assertIn('"result":1', text)  # the knob given at start

    def test_a_client_that_trusts_another_ca_refuses_the_server(self):
        self.server.ok("reset")
        with self.assertRaises(ssl.SSLCertVerificationError):
            post(self.server.ready, "purchasePlaystore", REPORT,
                 context=self.context(self.server.ready["stranger_ca_file"]))
        deadline = time.monotonic() + 5
        while not self.server.ok("log", where={"event": "tls_failed"})["entries"]:
            self.assertLess(time.monotonic(), deadline, "the failed handshake was not logged")
            time.sleep(0.05)
        self.assertEqual(self.server.ok("log", where={"type": "request"})["entries"], [])

    def test_certificates_already_in_the_folder_are_kept(self):
        with open(self.server.ready["ca_file"], "rb") as ca:
            before = ca.read()
        second = ServerProcess("--tls", "--cert-dir", self.folder.name)
        try:
            status, _ = post(second.ready, "csNameCreate", {"packageName": "p"},
                             context=self.context(self.server.ready["ca_file"]))
            self.assertEqual(status, 200)
        finally:
            second.close()
        with open(self.server.ready["ca_file"], "rb") as ca:
            self.assertEqual(ca.read(), before)


class LifecycleTest(unittest.TestCase):
    def test_bad_start_knobs_stop_the_server_with_a_message(self):
        done = subprocess.run([sys.executable, "-B", SERVER, "--port", "0", "--knobs", '{"answer": 3}'],
                              capture_output=True, text=True, timeout=30)
        self.assertEqual(done.returncode, 2)
        self.assertIn("bad --knobs", done.stderr)

    def test_sigterm_ends_the_server_and_removes_its_temporary_certificates(self):
        server = ServerProcess("--tls")
        folder = os.path.dirname(server.ready["ca_file"])
        self.assertTrue(os.path.isdir(folder))
        server.process.terminate()
        try:
            self.assertEqual(server.process.wait(10), 0)
        finally:
            server.close()
        self.assertFalse(os.path.exists(folder))

    def test_quit_ends_the_process(self):
        server = ServerProcess()
        server.ok("quit")
        try:
            self.assertEqual(server.process.wait(10), 0)
        finally:
            server.close()


if __name__ == "__main__":
    unittest.main()
