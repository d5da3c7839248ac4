"""The ranking server's control channel: loopback TCP, one JSON command per line in and one
JSON reply per line out. tests/peers/README.md describes every command."""

import json
import socket

from control_commands import CommandDispatcher
from ranking_knobs import PAYLOAD_ITEMS


def whole(request, name, default, low=0):
    """A whole-number field of a command; None stays None when that is the default."""
    value = request.get(name, default)
    if value is None and default is None:
        return None
    if not isinstance(value, int) or isinstance(value, bool) or value < low:
        raise ValueError("%s is a whole number from %d" % (name, low))
    return value


def hex_bytes(request, name):
    try:
        data = bytes.fromhex(request.get(name, ""))
    except (TypeError, ValueError):
        raise ValueError("%s is a text of hexadecimal byte pairs" % name)
    if not data:
        raise ValueError("%s holds no bytes" % name)
    return data


class ControlCommands(CommandDispatcher):
    """The commands of this server's control channel."""

    def _connection(self, request):
        connections = self.server.connections
        conn_id = request.get("conn_id")
        if conn_id is None:
            if not connections:
                raise ValueError("no connection yet")
            return connections[-1]
        if not isinstance(conn_id, int) or isinstance(conn_id, bool) or not 1 <= conn_id <= len(connections):
            raise ValueError("no connection %s" % conn_id)
        return connections[conn_id - 1]

    def _cmd_hello(self, request):
        return {"port": self.server.port, "manual_clock": self.server.clock.manual}

    def _cmd_set(self, request):
        self.server.set_knobs(request.get("knobs", {}))
        return {"knobs": self.server.knobs.snapshot()}

    def _cmd_knobs(self, request):
        return {"knobs": self.server.knobs.snapshot()}

    def _cmd_step(self, request):
        advance = whole(request, "ms", 0)
        if advance and not self.server.clock.manual:
            raise ValueError("ms needs --manual-clock")
        wait_received = whole(request, "wait_received", None)
        wait_more = whole(request, "wait_more", None)
        if wait_more is not None:
            wait_received = max(wait_received or 0, self.server.stats["received"] + wait_more)
        return self.server.step(advance, wait_received, whole(request, "timeout_ms", 1000))

    def _cmd_log(self, request):
        where = request.get("where", {})
        if not isinstance(where, dict):
            raise ValueError("where is an object")
        log = self.server.log
        return {"entries": log.query(whole(request, "since", 0), where), "next": log.count}

    def _cmd_stats(self, request):
        return self.server.summary()

    def _cmd_reset(self, request):
        records = request.get("records", False)
        if not isinstance(records, bool):
            raise ValueError("records is true or false")
        self.server.reset(records)

    def _cmd_disconnect(self, request):
        self.server.server_disconnect(self._connection(request))
        self.server.outbox.flush()

    def _cmd_peer_not_found(self, request):
        self.server.forget_peer(self._connection(request))
        self.server.outbox.flush()

    def _cmd_ping(self, request):
        sequence = self.server.ping_client(self._connection(request))
        self.server.outbox.flush()
        return {"ping_sequence": sequence}

    def _cmd_push(self, request):
        items = request.get("payload")
        if not isinstance(items, list) or not items or any(
                item not in PAYLOAD_ITEMS or item == "answer" for item in items):
            raise ValueError("payload is a non-empty list of %s" % (PAYLOAD_ITEMS[1:],))
        self.server.push(self._connection(request), items)
        self.server.outbox.flush()

    def _cmd_send_payload(self, request):
        payload = hex_bytes(request, "hex")
        fragment = request.get("fragment")
        if fragment is not None and not (
                isinstance(fragment, list) and len(fragment) == 3
                and all(isinstance(v, int) and not isinstance(v, bool) and 0 <= v <= 0xFFFF
                        for v in fragment)):
            raise ValueError("fragment is [fragment id, part, total], each 0..65535")
        self.server.send_payload_bytes(self._connection(request), payload, fragment)
        self.server.outbox.flush()

    def _cmd_send_raw(self, request):
        source = request.get("from", "server")
        if source not in ("server", "other"):
            raise ValueError("from is \"server\" or \"other\"")
        self.server.send_raw(self._connection(request), hex_bytes(request, "hex"), source == "other")

    def _cmd_players(self, request):
        return {"players": self.server.records.players()}

    def _cmd_add_player(self, request):
        nickname = request.get("nickname")
        if not isinstance(nickname, str) or not nickname:
            raise ValueError("nickname is a non-empty text")
        csid = request.get("csid", "")
        if not isinstance(csid, str):
            raise ValueError("csid is a text")
        records = self.server.records
        records.add_player(nickname, whole(request, "nick_time", self.server.clock.ticks()),
                           whole(request, "flag", 1), whole(request, "stage", 0),
                           whole(request, "star", 0), csid)
        return {"player": records.player(nickname)}

    def _cmd_reports(self, request):
        return {"reports": self.server.records.reports()}

    def _cmd_quit(self, request):
        self.server.quitting = True


class ControlChannel:
    """Loopback TCP: one JSON command per line in, one JSON reply per line out."""

    def __init__(self, commands, port):
        self.commands = commands
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", port))
        self.listener.listen(4)
        self.clients = {}  # socket -> bytes not yet a whole line

    @property
    def port(self):
        return self.listener.getsockname()[1]

    def sockets(self):
        return [self.listener] + list(self.clients)

    def on_readable(self, sock):
        if sock is self.listener:
            client, _ = self.listener.accept()
            client.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            self.clients[client] = b""
            return
        try:
            chunk = sock.recv(65536)
        except OSError:
            chunk = b""
        if not chunk:
            self._drop(sock)
            return
        buffered = self.clients[sock] + chunk
        *lines, self.clients[sock] = buffered.split(b"\n")
        for line in lines:
            if not line.strip():
                continue
            try:
                request = json.loads(line)
            except ValueError as error:
                reply = {"ok": False, "error": "not JSON: %s" % error}
            else:
                reply = self.commands.run(request)
            try:
                sock.sendall((json.dumps(reply) + "\n").encode())
            except OSError:
                self._drop(sock)
                return

    def _drop(self, sock):
        self.clients.pop(sock, None)
        sock.close()

    def close(self):
        for sock in list(self.clients):
            self._drop(sock)
        self.listener.close()
