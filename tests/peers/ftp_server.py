"""A loopback FTP server for the level editor's tests, on pyftpdlib (Debian: python3-pyftpdlib;
explicit TLS also needs python3-openssl). One user with a password made by the test, one root
folder made by the test. Modes: "normal"; "refuse-login" (every login fails, the right password
too); "drop-transfer" (a RETR or STOR moves half of its first chunk, then the server closes the
control and the data connection without a reply). tests/peers/README.md describes it."""

import argparse
import json
import logging
import os
import shutil
import signal
import sys
import tempfile
import threading

from pyftpdlib.authorizers import AuthenticationFailed, DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer

from control_commands import CommandDispatcher
from purchase_control import ControlChannel

MODES = ("normal", "refuse-login", "drop-transfer")


class State:
    """What the control channel changes and reads while the FTP loop runs: the mode and the log."""

    def __init__(self, mode):
        self.lock = threading.Lock()
        self.mode = mode
        self.entries = []
        self.quitting = threading.Event()

    def add(self, entry):
        with self.lock:
            entry["n"] = len(self.entries)
            self.entries.append(entry)

    def since(self, first):
        with self.lock:
            return self.entries[first:], len(self.entries)


class Authorizer(DummyAuthorizer):
    def __init__(self, state):
        super().__init__()
        self.state = state

    def validate_authentication(self, username, password, handler):
        if self.state.mode == "refuse-login":
            raise AuthenticationFailed("Logins are refused.")
        super().validate_authentication(username, password, handler)


class DroppingDTPHandler(DTPHandler):
    """In "drop-transfer" mode a transfer breaks off after half of its first chunk."""

    def _dropping(self):
        # A file transfer, not a listing (the command is not yet known when the first bytes go).
        return self.cmd_channel.state.mode == "drop-transfer" and self.file_obj is not None

    def _drop(self):
        self.cmd_channel.state.add({"type": "event", "event": "dropped",
                                    "cmd": "STOR" if self.receive else "RETR"})
        self.cmd_channel.close()  # closes this data channel too, and the file

    def handle_read(self):
        if not self._dropping():
            return super().handle_read()
        chunk = self.recv(self.ac_in_buffer_size)
        if chunk:
            self.file_obj.write(chunk[:max(1, len(chunk) // 2)])
        self._drop()

    handle_read_event = handle_read

    def send(self, data):
        if not self._dropping():
            return super().send(data)
        sent = super().send(data[:max(1, len(data) // 2)])
        self._drop()
        return sent


class LoggingHandler(FTPHandler):
    """Logs every command line as it arrives (the password as asterisks)."""

    dtp_handler = DroppingDTPHandler
    use_sendfile = False  # so that a dropped RETR goes through DroppingDTPHandler.send
    state = None

    def pre_process_command(self, line, cmd, arg):
        self.state.add({"type": "command", "cmd": cmd, "arg": "******" if cmd == "PASS" else arg,
                        "secure": bool(getattr(self, "_ssl_established", False)),
                        "data_protected": bool(getattr(self, "_prot", False))})
        super().pre_process_command(line, cmd, arg)


def handler_class(state, certificates):
    """The plain handler, or, with certificates, one that offers AUTH TLS (explicit FTPS) and
    still takes clients that do not ask for it."""
    if certificates is None:
        return type("PlainHandler", (LoggingHandler,), {"state": state})
    from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

    class TlsDTPHandler(TLS_DTPHandler):
        # pyftpdlib closes a data connection that is readable before its transfer command has
        # come; a client that starts the data connection's TLS handshake at once (as curl does)
        # would lose it.
        def readable(self):
            if self._ssl_requested and not self._ssl_established:
                return True
            return super().readable()

    return type("TlsHandler", (LoggingHandler, TLS_FTPHandler),
                {"state": state, "dtp_handler": TlsDTPHandler, "certfile": certificates["server"],
                 "keyfile": certificates["server_key"],
                 "tls_control_required": False, "tls_data_required": False})


class ControlCommands(CommandDispatcher):
    def _cmd_hello(self, request):
        return {"port": self.server.port, "mode": self.server.state.mode}

    def _cmd_mode(self, request):
        mode = request.get("mode")
        if mode not in MODES:
            raise ValueError("mode is one of %s" % ", ".join(MODES))
        self.server.state.mode = mode

    def _cmd_log(self, request):
        since = request.get("since", 0)
        if not isinstance(since, int) or isinstance(since, bool) or since < 0:
            raise ValueError("since is a whole number from 0")
        entries, count = self.server.state.since(since)
        return {"entries": entries, "next": count}

    def _cmd_quit(self, request):
        self.server.state.quitting.set()


class Server:
    def __init__(self, host, port, root, user, password, state, certificates):
        authorizer = Authorizer(state)
        authorizer.add_user(user, password, root, perm="elradfmw")
        handler = handler_class(state, certificates)
        handler.authorizer = authorizer
        handler.banner = "Qelvo level test server ready."
        handler.permit_foreign_addresses = False
        handler.auth_failed_timeout = 0.05  # a refused login answers at once
        self.ftp = FTPServer((host, port), handler)
        self.state = state
        self.port = self.ftp.address[1]


def main(argv=None):
    parser = argparse.ArgumentParser(description="A loopback FTP server for the level editor's tests.")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=0, help="TCP port; 0 (default) picks a free one")
    parser.add_argument("--control-port", type=int, default=0,
                        help="loopback TCP port of the control channel; 0 (default) picks a free one")
    parser.add_argument("--root", required=True, help="the user's home folder (it must exist)")
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--mode", choices=MODES, default="normal")
    parser.add_argument("--tls", action="store_true", help="offer explicit TLS (AUTH TLS)")
    args = parser.parse_args(argv)
    logging.getLogger("pyftpdlib").disabled = True  # stdout carries the ready line only

    temporary = None
    certificates = None
    try:
        if args.tls:
            import purchase_tls
            temporary = tempfile.mkdtemp(prefix="qelvo-ftp-tls-")
            certificates = purchase_tls.make_certificates(temporary)
        state = State(args.mode)
        server = Server(args.host, args.port, os.path.abspath(args.root), args.user, args.password,
                        state, certificates)
    except (OSError, ValueError, ImportError) as error:
        print("ftp-server: cannot start: %s" % error, file=sys.stderr)
        if temporary:
            shutil.rmtree(temporary, ignore_errors=True)
        return 1
    control = ControlChannel(ControlCommands(server), args.control_port)
    signal.signal(signal.SIGTERM, lambda number, frame: state.quitting.set())
    ready = {"ready": True, "host": args.host, "port": server.port, "control_port": control.port,
             "mode": args.mode, "tls": bool(args.tls),
             "ca_file": certificates["ca"] if certificates else None}
    sys.stdout.write(json.dumps(ready) + "\n")
    sys.stdout.flush()
    parent = os.getppid()
    try:
        while not state.quitting.is_set() and os.getppid() == parent:
            server.ftp.serve_forever(timeout=0.1, blocking=False, handle_exit=False)
    except KeyboardInterrupt:
        pass
    finally:
        control.close()
        server.ftp.close_all()
        if temporary:
            shutil.rmtree(temporary, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
