#!/usr/bin/env python3
"""A ranking server for tests and local play, speaking the game's reliable-UDP wire format.

It keeps nicknames, progress and reports in SQLite, answers the game's four requests (version
check, nickname, rank lists, progress report), and can be told to misbehave in every way the
game must survive (loss, duplicates, reordering, withheld acks, late or missing answers, merged
datagrams, unknown message ids, disconnects). Python 3 standard library only.

Two ways to run it:

    ranking_server.py --port 0 --control-port 0 --manual-clock     # driven by a test
    ranking_server.py                                             # hand play on 127.0.0.1:6000

When ready it prints ONE JSON line on stdout and flushes it:

    {"ready": true, "host": "127.0.0.1", "port": 40001, "control_port": 40002, "manual_clock": true}

The control channel (loopback TCP, only with --control-port) takes one JSON object per line and
answers each with one JSON line, in order: {"ok": true, ...} or {"ok": false, "error": "..."}.
With --manual-clock nothing happens between commands: the UDP socket is read, timers run and
datagrams leave only inside "step". tests/peers/README.md is the reference for every command,
knob and log entry; keep it in step with this file.
"""

import argparse
import collections
import copy
import json
import os
import select
import socket
import sqlite3
import sys
import time

import ranking_wire as wire
from ranking_control import ControlChannel, ControlCommands
from ranking_game import RankingGame, RankingRecords
from ranking_knobs import Chances, Knobs
from ranking_log import Clock, EventLog, describe_datagram
from ranking_transport import Connection, Outbox, peek_request_kind


class RankingServer:
    """The UDP socket, the connections, the game and the knobs; one pump handles what arrived,
    runs the timers and sends what is due."""

    def __init__(self, host="127.0.0.1", port=6000, key="qelvo", db_path=":memory:",
                 manual_clock=False, start_ticks=None, log_stream=None, log_datagrams=True):
        self.clock = Clock(manual_clock, start_ticks)
        self.knobs = Knobs()
        self.log = EventLog(self.clock, log_stream, log_datagrams)
        self.records = RankingRecords(db_path)
        self.game = RankingGame(self.records, self.knobs, self.clock)
        self.key = key
        self.host = host
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 1 << 20)
        self.sock.bind((host, port))
        self.sock.setblocking(False)
        self.other_sock = None  # a second socket, for datagrams a client must not trust
        self.chances = Chances(self.knobs.get("seed"))
        self.stats = collections.Counter()
        self.request_counts = collections.Counter()
        self.outbox = Outbox(self.sock, self.knobs, self.chances, self.clock, self.log, self.stats,
                             self.current_connection)
        self.quitting = False
        self.start_knobs = {}
        self._reset_state()

    def set_start_knobs(self, changes):
        """Knobs given at start; reset returns to them."""
        self.set_knobs(changes)
        self.start_knobs = copy.deepcopy(changes)

    def set_knobs(self, changes):
        """Changes knobs (all or none; ValueError says why); a new seed reseeds."""
        if "seed" in self.knobs.update(changes):
            self.chances.reseed(self.knobs.get("seed"))

    def reset(self, records=False):
        """Back to the start: knobs, connections, log, counters; the records too if asked."""
        self.knobs.reset()
        self.knobs.update(self.start_knobs)
        self.log.clear()
        if records:
            self.records.clear()
        self._reset_state()

    def _reset_state(self):
        self.chances.reseed(self.knobs.get("seed"))
        self.current = {}      # client address -> its newest Connection
        self.connections = []  # every Connection, conn_id - 1 is its index
        self.pending = []      # delayed answers: [due_ms, order, connection, payload, kind]
        self.pending_order = 0
        self.stats.clear()
        self.request_counts.clear()
        self.outbox.clear()

    def current_connection(self, address):
        return self.current.get(address)

    def summary(self):
        return {"counters": dict(self.stats), "requests": dict(self.request_counts),
                "connections": [c.summary() for c in self.connections],
                "log_entries": self.log.count, "now_ms": self.clock.ms(),
                "now_ticks": self.clock.ticks(), "next_timer_ms": self.next_timer_ms()}

    @property
    def port(self):
        return self.sock.getsockname()[1]

    def close(self):
        self.sock.close()
        if self.other_sock:
            self.other_sock.close()
        self.records.db.close()

    # the pump ---------------------------------------------------------

    def pump(self):
        """Reads every waiting datagram, handles it, runs the timers, sends; returns the count read."""
        batch = []
        while True:
            try:
                data, address = self.sock.recvfrom(65535)
            except (BlockingIOError, InterruptedError):
                break
            except OSError as error:
                self.log.add("event", event="receive_failed", error=str(error))
                break
            batch.append((address, data))
        self.stats["received"] += len(batch)
        for address, data, fate in self._impair_incoming(batch):
            self._handle(address, data, fate)
        self._run_timers()
        self.outbox.flush()
        return len(batch)

    def step(self, advance_ms=0, wait_received=None, timeout_ms=1000):
        """Manual clock: moves the clock first, waits (in real time, up to timeout_ms) until the
        total of datagrams received reaches wait_received, then pumps."""
        if advance_ms:
            self.clock.advance(advance_ms)
        received_before = self.stats["received"]
        read = self.pump()
        deadline = time.monotonic() + timeout_ms / 1000
        timed_out = False
        while wait_received is not None and self.stats["received"] < wait_received:
            left = deadline - time.monotonic()
            if left <= 0:
                timed_out = True
                break
            select.select([self.sock], [], [], left)
            read += self.pump()
        return {"read": self.stats["received"] - received_before, "timed_out": timed_out,
                "received": self.stats["received"], "sent": self.stats["sent"],
                "now_ms": self.clock.ms(), "now_ticks": self.clock.ticks()}

    def next_timer_ms(self):
        """Milliseconds until the next resend, delayed answer or held datagram is due."""
        due = [item[0] for item in self.pending]
        if self.outbox.next_release_ms() is not None:
            due.append(self.outbox.next_release_ms())
        resend = self.knobs.get("resend_ms")
        for connection in self.connections:
            due += [item[1] + resend for item in connection.unacked.values()]
        return max(0, min(due) - self.clock.ms()) if due else None

    def _impair_incoming(self, batch):
        decided = []
        for address, data in batch:
            chances = self.chances.draw(3)
            if chances[0] < self.knobs.get("drop_in"):
                self.stats["dropped_in"] += 1
                self.log.add("datagram", self.current.get(address), dir="in", fate="dropped",
                             **describe_datagram(data))
                continue
            decided.append([address, data, "handled", chances[2] < self.knobs.get("reorder_in")])
            if chances[1] < self.knobs.get("duplicate_in"):
                decided.append([address, data, "duplicate", False])
        for index in range(len(decided) - 1):
            if decided[index][3]:
                decided[index], decided[index + 1] = decided[index + 1], decided[index]
                decided[index + 1][2] = "reordered"
                decided[index + 1][3] = False
        return [(address, data, fate) for address, data, fate, _ in decided]

    # incoming ---------------------------------------------------------

    def _handle(self, address, data, fate="handled"):
        connection = self.current.get(address)
        kind = wire.kind_of(data)
        owner = None if kind == 5 else connection  # a connect request opens its own connection
        entry = self.log.add("datagram", owner, dir="in", fate=fate, **describe_datagram(data))
        if "malformed" in entry:
            return
        if connection is not None and connection.state == "connected":
            connection.last_heard_ms = self.clock.ms()
        if kind == 5:
            self._on_connect_request(address, data)
            accepted = self.current.get(address)
            if accepted is not None and accepted.connect_time == entry.get("connect_time"):
                entry.update(conn_id=accepted.conn_id, peer=accepted.identity()["peer"])
        elif kind == 12 and fate == "merged":
            self._event("ignored", connection, reason="a merged datagram inside a merged one")
        elif kind == 12:
            for inner in wire.split_merged(data):
                self._handle(address, inner, "merged")
        elif kind == 14 and len(data) >= 10:
            self._on_peer_not_found_answer(address, connection, data)
        elif connection is None or connection.state in ("forgotten", "closed"):
            if kind in (1, 2, 3) and self.knobs.get("peer_not_found_unknown"):
                self._event("peer_not_found_sent", connection, reason="unknown peer")
                self.outbox.put(address, bytes([14]))
        elif kind == 13:
            if connection.state == "closing":
                connection.state = "closed"
            self._event("shutdown_ok", connection)
        elif kind == 7:
            self._on_disconnect(connection, data)
        elif connection.state != "connected":
            self._event("ignored", connection, reason="connection is %s" % connection.state)
        elif wire.number_of(data) != connection.number:
            self._event("ignored", connection, reason="wrong connection number %d"
                        % wire.number_of(data))
        elif kind == 1:
            self._on_channeled(connection, data)
        elif kind == 2:
            self._on_ack(connection, data)
        elif kind == 3:
            ping_sequence = int.from_bytes(data[1:3], "little")
            self.outbox.put(address, wire.pong(connection.number, ping_sequence, self.clock.ticks()))
        elif kind == 9:
            self.outbox.put(address, bytes([10 | (data[0] & 0x60)]) + data[1:])
        elif kind != 4:
            self._event("ignored", connection, reason="a client sends no %s" % wire.KIND_NAMES[kind])

    def _on_connect_request(self, address, data):
        try:
            request = wire.parse_connect_request(data)
        except wire.MalformedError as error:
            self._event("connect_refused", reason=str(error), peer="%s:%d" % address)
            return
        self.stats["connect_requests"] += 1
        if request["protocol"] != wire.PROTOCOL_ID or self.knobs.get("invalid_protocol"):
            self._event("invalid_protocol", peer="%s:%d" % address, protocol=request["protocol"])
            self.outbox.put(address, bytes([15]))
            return
        if request["key"] != self.key:
            self._event("wrong_key", peer="%s:%d" % address)
            return
        if self.knobs.get("never_accept"):
            self._event("not_accepted", peer="%s:%d" % address,
                        connect_time=request["connect_time"])
            return
        connection = self.current.get(address)
        if connection is not None and connection.connect_time == request["connect_time"]:
            if connection.state != "connected":
                self._event("ignored", connection, reason="connect request of a %s connection"
                            % connection.state)
                return
            self._event("accept_repeated", connection)
        else:
            if connection is not None and connection.state == "connected":
                connection.state = "closed"
                connection.stop_sending()
                self._event("replaced", connection)
            connection = Connection(len(self.connections) + 1, address, request["connect_time"],
                                    request["number"], self.clock.ms())
            self.connections.append(connection)
            self.current[address] = connection
            self.stats["connections"] += 1
            self._event("accepted", connection, skew_ms=(request["connect_time"]
                                                         - self.clock.ticks()) // wire.TICKS_PER_MS)
        self.outbox.put(address, self._accept_datagram(connection))

    def _accept_datagram(self, connection):
        form = self.knobs.get("accept_form")
        connect_time = connection.connect_time + (1 if form == "wrong_id" else 0)
        number = 4 if form == "bad_number" else connection.number
        reused = 2 if form == "bad_reused" else 0
        datagram = wire.connect_accept(connect_time, number, reused)
        return datagram + b"\x00" if form == "long" else datagram

    def _on_peer_not_found_answer(self, address, connection, data):
        connect_time = int.from_bytes(data[2:10], "little", signed=True)
        if (data[1] == 0 and connection is not None and connection.state == "connected"
                and connection.connect_time == connect_time):
            self._event("ignored", connection, reason="peer not found answer of a known peer")
            return
        if data[1] == 0:
            self._event("peer_not_found_echo", connection, echoed_time=connect_time)
            self.outbox.put(address, wire.peer_not_found_echo(connect_time))

    def _on_disconnect(self, connection, data):
        connect_time = int.from_bytes(data[1:9], "little", signed=True)
        if connect_time != connection.connect_time or wire.number_of(data) != connection.number:
            self._event("ignored", connection, reason="disconnect of another connection")
            return
        connection.disconnects_in += 1
        self.stats["disconnects_in"] += 1
        self._event("client_disconnect", connection, size=len(data),
                    repeated=connection.state == "left")
        if connection.state == "left":
            return
        connection.state = "left"
        connection.stop_sending()
        if self.knobs.get("shutdown_ok"):
            self.outbox.put(connection.address, wire.shutdown_ok(connection.number))
        for payload, kind in connection.after_leave:
            self._send_payload(connection, payload, kind)
        connection.after_leave = []

    def _on_channeled(self, connection, data):
        sequence, channel, fragment, payload = wire.parse_channeled(data)
        if channel != wire.RELIABLE_ORDERED:
            self._event("ignored", connection, reason="channel %d" % channel)
            return
        status, delivered = connection.receive(sequence, fragment, payload)
        for problem in connection.problems:
            self._event("fragment_dropped", connection, reason=problem)
        connection.problems = []
        if status == "out_of_window":
            self._event("ignored", connection, reason="sequence %d outside the window" % sequence)
            return
        if status == "duplicate":
            self._event("duplicate", connection, sequence=sequence)
        context = peek_request_kind(fragment, payload)
        if self.knobs.get("withhold_acks", context):
            self.stats["acks_withheld"] += 1
            self._event("ack_withheld", connection, sequence=sequence)
        else:
            self.stats["acks_sent"] += 1
            self.outbox.put(connection.address, connection.ack_datagram(), context)
        for whole in delivered:
            self._on_payload(connection, whole)

    def _on_ack(self, connection, data):
        window_start, channel, acked = wire.parse_ack(data)
        if channel == wire.RELIABLE_ORDERED:
            connection.on_ack(window_start, set(acked))
            self._release(connection)

    # messages ---------------------------------------------------------

    def _on_payload(self, connection, payload):
        reader = wire.Reader(payload)
        names, error = [], None
        while reader.remaining() > 0:
            try:
                name, fields = wire.read_request(reader)
            except KeyError as unknown:
                error = "unknown type id %s" % unknown.args[0]
                break
            except wire.MalformedError as malformed:
                error = "malformed: %s" % malformed
                break
            names.append(name)
            kind = wire.REQUEST_KINDS[name]
            self.request_counts[kind] += 1
            self.log.add("request", connection, kind=kind, name=name, fields=fields)
            self._answer(connection, kind, fields)
        self.log.add("payload", connection, dir="in", size=len(payload), messages=names,
                     error=error)

    def _answer(self, connection, kind, fields):
        knob = lambda name: self.knobs.get(name, kind)
        mode = knob("answer")
        payload = self._answer_payload(kind, fields, connection)  # the records change either way
        if mode != "never":
            if mode == "after_leave":
                connection.after_leave.append((payload, kind))
            elif knob("delay_ms") > 0:
                self.pending.append([self.clock.ms() + knob("delay_ms"), self.pending_order,
                                     connection, payload, kind])
                self.pending_order += 1
            else:
                self._send_payload(connection, payload, kind)
        else:
            self._event("answer_withheld", connection, kind=kind)
        if knob("then") == "disconnect":
            self.server_disconnect(connection)
        elif knob("then") == "peer_not_found":
            self.forget_peer(connection)

    def _answer_payload(self, kind, fields, connection, items=None):
        """The payload of the items: "answer" is the answer to this request (written again, not
        asked again, when it repeats), another kind an answer built without a request, "unknown"
        a message id no game knows."""
        writer, answers = wire.Writer(), {}
        for item in items or self.knobs.get("payload", kind):
            if item == "unknown":
                writer.uint64(wire.UNKNOWN_MESSAGE_ID)
                writer.int32(0)
                continue
            item_kind = kind if item == "answer" else item
            if item not in answers:
                answers[item] = self.game.answer(item_kind, fields if item == "answer" else None)
                self.log.add("answer", connection, kind=item_kind,
                             name=wire.ANSWER_NAMES[item_kind], fields=answers[item])
            wire.write_answer(writer, item_kind, answers[item])
        return bytes(writer.data)

    def push(self, connection, items):
        """Sends one payload of answers built without a request."""
        self._send_payload(connection, self._answer_payload(None, None, connection, items), None)

    def send_payload_bytes(self, connection, payload, fragment=None):
        """Sends bytes as one payload on the reliable channel; with fragment (id, part, total)
        as that one fragment, whatever its size."""
        if fragment is None:
            self._send_payload(connection, payload, None)
            return
        connection.waiting.append((tuple(fragment), payload, None))
        self.log.add("payload", connection, dir="out", size=len(payload), datagrams=1,
                     request_kind=None, fragment=list(fragment))
        self._release(connection)

    def send_raw(self, connection, datagram, from_other_port=False):
        """Writes a datagram to the connection's address at once, past every knob."""
        sock = None
        if from_other_port:
            if self.other_sock is None:
                self.other_sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
                self.other_sock.bind((self.host, 0))
            sock = self.other_sock
        self.outbox.write(connection.address, datagram, "raw", sock)

    def _send_payload(self, connection, payload, kind):
        parts = connection.queue_payload(payload, self.knobs.get("mtu"), kind)
        self.log.add("payload", connection, dir="out", size=len(payload), datagrams=parts,
                     request_kind=kind)
        self._release(connection)

    def _release(self, connection):
        tracked = connection.state == "connected"
        for datagram, context in connection.release(self.clock.ms(), tracked):
            self.outbox.put(connection.address, datagram, context)

    # commands to a connection -----------------------------------------

    def server_disconnect(self, connection):
        connection.state = "closing"
        connection.stop_sending()
        self._event("server_disconnect", connection)
        self.outbox.put(connection.address,
                        wire.disconnect(connection.number, connection.connect_time))

    def forget_peer(self, connection):
        connection.state = "forgotten"
        connection.stop_sending()
        self._event("peer_not_found_sent", connection, reason="forgotten on purpose")
        self.outbox.put(connection.address, bytes([14]))

    def ping_client(self, connection):
        sequence = connection.ping_sequence
        connection.ping_sequence = (sequence + 1) % 0x10000
        self.outbox.put(connection.address, wire.ping(connection.number, sequence))
        return sequence

    # timers and sending -----------------------------------------------

    def _run_timers(self):
        now = self.clock.ms()
        due = sorted((item for item in self.pending if item[0] <= now), key=lambda i: (i[0], i[1]))
        self.pending = [item for item in self.pending if item[0] > now]
        for _, _, connection, payload, kind in due:
            if connection.state == "connected":
                self._send_payload(connection, payload, kind)
            else:
                self._event("answer_dropped", connection, kind=kind,
                            reason="connection is %s" % connection.state)
        resend_ms = self.knobs.get("resend_ms")
        silence_ms = self.knobs.get("silence_timeout_ms")
        for connection in self.connections:
            if connection.state != "connected":
                continue
            if now - connection.last_heard_ms >= silence_ms:
                connection.state = "closed"
                connection.stop_sending()
                self._event("timed_out", connection)
                continue
            for datagram, context in connection.due_resends(now, resend_ms):
                self.stats["resends"] += 1
                self.outbox.put(connection.address, datagram, context, "resent")

    def _event(self, name, connection=None, **fields):
        self.log.add("event", connection, event=name, **fields)


def serve(server, control):
    """Runs until "quit" or until the process that started the server ends."""
    parent = os.getppid()
    while not server.quitting and os.getppid() == parent:
        watched = control.sockets() if control else []
        if server.clock.manual:
            timeout = 1.0
        else:
            watched.append(server.sock)
            timer = server.next_timer_ms()
            timeout = 0.5 if timer is None else min(0.5, timer / 1000)
        readable, _, _ = select.select(watched, [], [], timeout)
        for sock in readable:
            if sock is not server.sock:
                control.on_readable(sock)
        if not server.clock.manual:
            server.pump()


def main(argv=None):
    parser = argparse.ArgumentParser(description="The game's ranking server, for tests and local play.")
    parser.add_argument("--host", default="127.0.0.1", help="address to listen on (127.0.0.1)")
    parser.add_argument("--port", type=int, default=6000, help="UDP port; 0 picks a free one")
    parser.add_argument("--control-port", type=int, default=None,
                        help="loopback TCP port of the control channel; 0 picks a free one")
    parser.add_argument("--manual-clock", action="store_true",
                        help="time moves and datagrams are handled only by the step command")
    parser.add_argument("--start-ticks", type=int, default=None,
                        help="the manual clock's start as UTC ticks (default: now)")
    parser.add_argument("--key", default="qelvo", help="the connection key the game sends")
    parser.add_argument("--db", default=":memory:", help="SQLite file of the records, or :memory:")
    parser.add_argument("--log", default=None, help="write the log as JSON lines to FILE, or - for stdout")
    parser.add_argument("--log-requests-only", action="store_true",
                        help="leave datagrams out of the written log (they stay queryable)")
    parser.add_argument("--seed", type=int, default=1, help="seed of the impairments")
    parser.add_argument("--knobs", default=None, help="a JSON object of knobs to start with")
    args = parser.parse_args(argv)
    if args.manual_clock and args.control_port is None:
        parser.error("--manual-clock needs --control-port")
    if args.start_ticks is not None and not 0 <= args.start_ticks <= wire.TICKS_MAX:
        parser.error("--start-ticks is outside the valid tick range")

    stream = None
    if args.log == "-":
        stream = sys.stdout
    elif args.log:
        stream = open(args.log, "a", encoding="utf-8")
    try:
        server = RankingServer(args.host, args.port, args.key, args.db, args.manual_clock,
                               args.start_ticks, stream, not args.log_requests_only)
    except (OSError, sqlite3.Error) as error:
        print("ranking-server: cannot start: %s" % error, file=sys.stderr)
        return 1
    try:
        knobs = json.loads(args.knobs or "{}")
        if not isinstance(knobs, dict):
            raise ValueError("not a JSON object")
        server.set_start_knobs({"seed": args.seed, **knobs})
    except ValueError as error:
        print("ranking-server: bad --knobs: %s" % error, file=sys.stderr)
        return 2
    control = None
    if args.control_port is not None:
        control = ControlChannel(ControlCommands(server), args.control_port)
    ready = {"ready": True, "host": args.host, "port": server.port,
             "control_port": control.port if control else None, "manual_clock": args.manual_clock}
    sys.stdout.write(json.dumps(ready) + "\n")
    sys.stdout.flush()
    try:
        serve(server, control)
    except KeyboardInterrupt:
        pass
    finally:
        if control:
            control.close()
        server.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
