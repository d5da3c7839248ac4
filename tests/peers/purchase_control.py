"""The purchase server's control channel: loopback TCP, one JSON command per line in and one
JSON reply per line out. tests/peers/README.md describes every command."""

import json
import socketserver
import threading

from control_commands import CommandDispatcher


class ControlCommands(CommandDispatcher):
    """The commands of this server's control channel."""

    def _cmd_hello(self, request):
        return {"port": self.server.port, "scheme": self.server.scheme}

    def _cmd_set(self, request):
        with self.server.lock:
            self.server.knobs.set(request.get("knobs", {}))
            return {"knobs": self.server.knobs.snapshot()}

    def _cmd_knobs(self, request):
        with self.server.lock:
            return {"knobs": self.server.knobs.snapshot()}

    def _cmd_log(self, request):
        since = request.get("since", 0)
        where = request.get("where", {})
        if not isinstance(since, int) or isinstance(since, bool) or since < 0:
            raise ValueError("since is a whole number from 0")
        if not isinstance(where, dict):
            raise ValueError("where is an object")
        log = self.server.log
        return {"entries": log.query(since, where), "next": log.count}

    def _cmd_reports(self, request):
        return {"reports": self.server.records.reports()}

    def _cmd_stats(self, request):
        return self.server.summary()

    def _cmd_reset(self, request):
        records = request.get("records", False)
        if not isinstance(records, bool):
            raise ValueError("records is true or false")
        self.server.reset(records)

    def _cmd_quit(self, request):
        self.server.quitting.set()


class _ControlHandler(socketserver.StreamRequestHandler):
    def handle(self):
        for line in self.rfile:
            if not line.strip():
                continue
            try:
                request = json.loads(line)
            except ValueError as error:
                reply = {"ok": False, "error": "not JSON: %s" % error}
            else:
                reply = self.server.commands.run(request)
            try:
                self.wfile.write((json.dumps(reply) + "\n").encode())
                self.wfile.flush()
            except OSError:
                return


class ControlChannel(socketserver.ThreadingTCPServer):
    """Loopback TCP; several connections may be open at once, each served on its own thread."""

    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, commands, port):
        super().__init__(("127.0.0.1", port), _ControlHandler)
        self.commands = commands
        self.thread = threading.Thread(target=self.serve_forever, kwargs={"poll_interval": 0.2},
                                       daemon=True)
        self.thread.start()

    @property
    def port(self):
        return self.server_address[1]

    def close(self):
        self.shutdown()
        self.server_close()
