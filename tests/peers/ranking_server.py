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
import random
import select
import socket
import sqlite3
import sys
import time

import ranking_wire as wire

# ---------------------------------------------------------------- knobs

GLOBAL_ONLY_KNOBS = {
    "never_accept": False,        # connect requests get no accept
    "invalid_protocol": False,    # every connect request gets kind 15
    "accept_form": "normal",      # normal | long | wrong_id | bad_number | bad_reused
    "drop_in": 0.0,               # chance that an incoming datagram is lost
    "duplicate_in": 0.0,          # chance that it is handled twice
    "reorder_in": 0.0,            # chance that it swaps places with the next one of its batch
    "resend_ms": 50,              # resend an unacked packet after this long (and release held ones)
    "mtu": wire.DATAGRAM_SIZE,    # datagram size for fragmenting and merging
    "shutdown_ok": True,          # answer a client disconnect with shutdown ok
    "peer_not_found_unknown": True,  # answer channeled/ack/ping from an unknown peer with kind 14
    "silence_timeout_ms": 60000,  # a connection silent this long is closed
    "seed": 1,                    # seed of every random choice; setting it reseeds
}
PER_KIND_KNOBS = {
    # outgoing datagrams of the exchange (acks of its request packets, its answer packets)
    "drop": 0.0, "duplicate": 0.0, "reorder": 0.0,
    "merge": False,               # send the outgoing datagrams of a step merged (kind 12)
    "merge_overrun": False,       # ... with a trailing inner length that runs past the end
    "withhold_acks": False,       # send no acks
    # the answer
    "code": None,                 # a forced ErrorCode: answer it and change nothing
    "answer": "normal",           # normal | never | after_leave (sent once the client left)
    "delay_ms": 0,
    "payload": ["answer"],        # the messages of the answer's payload (see README)
    "then": None,                 # None | disconnect | peer_not_found, after answering
    # the game
    "min_version": "",            # versions below this get LowVersion ("" accepts every one)
    "disable_ads": False,
    "country_code": "",           # IpCountryCode; IsCountryResolved is true when it is set
    "rows": 20,                   # at most this many rows in each TopRankList
    "bots": 20,                   # made-up players in each list besides the registered ones
    "my_rank": None,              # a forced MyRank.Rank for both blocks (0 and -1: no place)
    "next_change_seconds": 300,   # NextChangeTime = now + this
    "raw_rows": [],               # texts appended as they stand to the world TopRankList
    "blocked": [],                # nicknames or CSIDs answered with BlockData
    "blocked2": [],               # ... with BlockData2
}
REQUEST_KIND_NAMES = ("version", "nickname", "ranklist", "report")
PAYLOAD_ITEMS = ("answer", "unknown") + REQUEST_KIND_NAMES
CHOICES = {
    "accept_form": ("normal", "long", "wrong_id", "bad_number", "bad_reused"),
    "answer": ("normal", "never", "after_leave"),
    "then": (None, "disconnect", "peer_not_found"),
}
CHANCES = {"drop_in", "duplicate_in", "reorder_in", "drop", "duplicate", "reorder"}
NULLABLE_INTS = {"code", "my_rank"}
TEXT_LISTS = {"raw_rows", "blocked", "blocked2"}


def check_knob(name, value):
    """None when value suits the knob, else the reason."""
    default = GLOBAL_ONLY_KNOBS.get(name, PER_KIND_KNOBS.get(name))
    if name in CHOICES:
        return None if value in CHOICES[name] else "%s is one of %s" % (name, CHOICES[name])
    if name in CHANCES:
        ok = isinstance(value, (int, float)) and not isinstance(value, bool) and 0 <= value <= 1
        return None if ok else "%s is a chance from 0 to 1" % name
    if name in NULLABLE_INTS:
        ok = value is None or (isinstance(value, int) and not isinstance(value, bool)
                               and -2**31 <= value < 2**31)
        return None if ok else "%s is an int32 or null" % name
    if name in TEXT_LISTS:
        ok = isinstance(value, list) and all(isinstance(item, str) for item in value)
        return None if ok else "%s is a list of texts" % name
    if name == "payload":
        ok = isinstance(value, list) and value and all(item in PAYLOAD_ITEMS for item in value)
        return None if ok else "payload is a non-empty list of %s" % (PAYLOAD_ITEMS,)
    if isinstance(default, bool):
        return None if isinstance(value, bool) else "%s is true or false" % name
    if isinstance(default, int):
        low = 16 if name == "mtu" else 0
        ok = isinstance(value, int) and not isinstance(value, bool) and low <= value <= 2**62
        return None if ok else "%s is a whole number from %d" % (name, low)
    if isinstance(default, str):
        return None if isinstance(value, str) else "%s is a text" % name
    return "unknown knob %s" % name


class Knobs:
    """The server's behaviour: global values, and per request kind overrides of the others."""

    def __init__(self):
        self.reset()

    def reset(self):
        self.values = copy.deepcopy({**GLOBAL_ONLY_KNOBS, **PER_KIND_KNOBS})
        self.per_kind = {kind: {} for kind in REQUEST_KIND_NAMES}

    def get(self, name, kind=None):
        return self.per_kind.get(kind, {}).get(name, self.values[name])

    def update(self, changes):
        """Checks every change first, then applies them all; raises ValueError."""
        if not isinstance(changes, dict):
            raise ValueError("knobs is an object")
        staged = []
        for name, value in changes.items():
            if name == "requests":
                if not isinstance(value, dict):
                    raise ValueError("requests is an object of request kinds")
                for kind, overrides in value.items():
                    if kind not in self.per_kind or not isinstance(overrides, dict):
                        raise ValueError("requests takes objects for %s" % (REQUEST_KIND_NAMES,))
                    for sub_name, sub_value in overrides.items():
                        if sub_name not in PER_KIND_KNOBS:
                            raise ValueError("%s cannot be set per request kind" % sub_name)
                        self._check(sub_name, sub_value)
                        staged.append((kind, sub_name, sub_value))
                continue
            if name not in self.values:
                raise ValueError("unknown knob %s" % name)
            self._check(name, value)
            staged.append((None, name, value))
        for kind, name, value in staged:
            target = self.values if kind is None else self.per_kind[kind]
            target[name] = copy.deepcopy(value)
        return [name for kind, name, value in staged if kind is None]

    @staticmethod
    def _check(name, value):
        problem = check_knob(name, value)
        if problem:
            raise ValueError(problem)

    def snapshot(self):
        return {**copy.deepcopy(self.values), "requests": copy.deepcopy(self.per_kind)}


# ---------------------------------------------------------------- time and log


def utc_ticks_now():
    return wire.TICKS_AT_UNIX_EPOCH + time.time_ns() // 100


class Clock:
    """Milliseconds since start and UTC ticks: real, or moved only by advance (manual)."""

    def __init__(self, manual, start_ticks=None):
        self.manual = manual
        self.start_ticks = start_ticks if start_ticks is not None else utc_ticks_now()
        self.start_monotonic = time.monotonic()
        self.elapsed_ms = 0

    def ms(self):
        if self.manual:
            return self.elapsed_ms
        return int((time.monotonic() - self.start_monotonic) * 1000)

    def ticks(self):
        if self.manual:
            return self.start_ticks + self.elapsed_ms * wire.TICKS_PER_MS
        return utc_ticks_now()

    def advance(self, ms):
        self.elapsed_ms += ms


def describe_datagram(data):
    """The log fields of one datagram: its kind and what its header says."""
    entry = {"kind": wire.kind_of(data), "size": len(data), "hex": bytes(data).hex()}
    problem = wire.check_size(data)
    if problem:
        entry["malformed"] = problem
        return entry
    kind = entry["kind"]
    entry["kind_name"] = wire.KIND_NAMES[kind]
    entry["number"] = wire.number_of(data)
    try:
        if kind == 1:
            sequence, channel, fragment, payload = wire.parse_channeled(data)
            entry.update(sequence=sequence, channel=channel, payload_size=len(payload))
            if fragment:
                entry["fragment"] = list(fragment)
        elif kind == 2:
            window_start, channel, acked = wire.parse_ack(data)
            entry.update(window_start=window_start, channel=channel, acked=acked)
        elif kind in (3, 4):
            entry["ping_sequence"] = int.from_bytes(data[1:3], "little")
        elif kind == 5:
            request = wire.parse_connect_request(data)
            request.pop("key", None)  # the key is compared, not written down
            entry.update(request)
        elif kind == 6:
            entry.update(connect_time=int.from_bytes(data[1:9], "little", signed=True),
                         accept_number=data[9], reused=data[10])
        elif kind == 7:
            entry["connect_time"] = int.from_bytes(data[1:9], "little", signed=True)
        elif kind == 12:
            entry["inner"] = [describe_datagram(inner) for inner in wire.split_merged(data)]
        elif kind == 14 and len(data) >= 10:
            entry.update(echo=data[1], connect_time=int.from_bytes(data[2:10], "little",
                                                                   signed=True))
    except wire.MalformedError as error:
        entry["malformed"] = str(error)
    return entry


class EventLog:
    """Every datagram in and out, every payload, request, answer and event, as JSON objects kept
    in memory for the control channel and optionally written as lines to a stream."""

    LIMIT = 200_000

    def __init__(self, clock, stream=None, datagrams_to_stream=True):
        self.clock = clock
        self.stream = stream
        self.datagrams_to_stream = datagrams_to_stream
        self.clear()

    def clear(self):
        self.entries = collections.deque(maxlen=self.LIMIT)
        self.count = 0

    def add(self, entry_type, connection=None, **fields):
        entry = {"n": self.count, "t_ms": self.clock.ms(), "type": entry_type}
        if connection is not None:
            entry.update(connection.identity())
        entry.update(fields)
        self.count += 1
        self.entries.append(entry)
        if self.stream and (entry_type != "datagram" or self.datagrams_to_stream):
            self.stream.write(json.dumps(entry) + "\n")
            self.stream.flush()
        return entry

    def query(self, since=0, where=None):
        where = where or {}
        found = []
        for entry in self.entries:
            if entry["n"] < since:
                continue
            if all(entry.get(key) in (value if isinstance(value, list) else [value])
                   for key, value in where.items()):
                found.append(entry)
        return found


# ---------------------------------------------------------------- records


class RankingRecords:
    """Nicknames with their progress, and the progress reports, in SQLite. Every value reaches
    SQL as a bound parameter."""

    def __init__(self, path):
        self.db = sqlite3.connect(path)
        self.db.row_factory = sqlite3.Row
        self.db.executescript("""
            CREATE TABLE IF NOT EXISTS players (
                nickname TEXT PRIMARY KEY, nick_time INTEGER NOT NULL, flag INTEGER NOT NULL,
                stage INTEGER NOT NULL, star INTEGER NOT NULL, csid TEXT NOT NULL DEFAULT '',
                country2 TEXT NOT NULL DEFAULT '');
            CREATE TABLE IF NOT EXISTS reports (
                id INTEGER PRIMARY KEY AUTOINCREMENT, at_ticks INTEGER NOT NULL,
                nickname TEXT NOT NULL, nick_time INTEGER NOT NULL, flag INTEGER NOT NULL,
                stage INTEGER NOT NULL, star INTEGER NOT NULL, play_time TEXT NOT NULL,
                play_seconds REAL, fields TEXT NOT NULL);
        """)
        self.db.commit()

    def player(self, nickname):
        row = self.db.execute("SELECT * FROM players WHERE nickname = ?", (nickname,)).fetchone()
        return dict(row) if row else None

    def players(self):
        return [dict(row) for row in self.db.execute("SELECT * FROM players ORDER BY nickname")]

    def add_player(self, nickname, nick_time, flag, stage, star, csid="", country2=""):
        self.db.execute(
            "INSERT OR REPLACE INTO players (nickname, nick_time, flag, stage, star, csid, country2)"
            " VALUES (?, ?, ?, ?, ?, ?, ?)", (nickname, nick_time, flag, stage, star, csid, country2))
        self.db.commit()

    def update_progress(self, nickname, flag, stage, star):
        self.db.execute("UPDATE players SET flag = ?, stage = ?, star = ? WHERE nickname = ?",
                        (flag, stage, star, nickname))
        self.db.commit()

    def add_report(self, at_ticks, fields, play_seconds):
        self.db.execute(
            "INSERT INTO reports (at_ticks, nickname, nick_time, flag, stage, star, play_time,"
            " play_seconds, fields) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            (at_ticks, fields["NickName"], fields["NickTime"], fields["Country"],
             fields["HighStage"], fields["HighStar"], fields["PlayTime"], play_seconds,
             json.dumps(fields)))
        self.db.commit()

    def reports(self):
        rows = self.db.execute("SELECT * FROM reports ORDER BY id")
        return [{**dict(row), "fields": json.loads(row["fields"])} for row in rows]

    def clear(self):
        self.db.executescript("DELETE FROM players; DELETE FROM reports;")
        self.db.commit()


# ---------------------------------------------------------------- game logic


def version_tuple(text):
    """"1.10.2" -> (1, 10, 2); the leading digits of each part, 0 when there are none."""
    parts = []
    for part in text.strip().split("."):
        digits = ""
        for char in part:
            if not char.isdigit():
                break
            digits += char
        parts.append(int(digits) if digits else 0)
    while len(parts) > 1 and parts[-1] == 0:
        parts.pop()
    return tuple(parts)


def play_seconds(text):
    """The play time text as seconds; the game may write ',' as its decimal mark."""
    try:
        return float(text.replace(",", "."))
    except ValueError:
        return None


def rank_row_text(row):
    return json.dumps({"Rank": row["Rank"], "Stage": row["Stage"], "Star": row["Star"],
                       "Flag": row["Flag"], "NickName": row["NickName"]},
                      separators=(",", ":"), ensure_ascii=False)


class RankingGame:
    """Turns each request into its answer, reading and writing the records."""

    def __init__(self, records, knobs, clock):
        self.records = records
        self.knobs = knobs
        self.clock = clock

    def answer(self, kind, fields):
        """The answer record of a request kind; fields is None for an answer the server sends
        without a request (a pushed or extra payload item), which changes no record."""
        knob = lambda name: self.knobs.get(name, kind)
        now = self.clock.ticks()
        forced = knob("code")
        code = forced if forced is not None else self._decide(kind, fields or {}, knob)
        server_ticks = now
        if code == wire.ERROR_CODES["DifferentData2"]:
            player = self.records.player((fields or {}).get("NickName", ""))
            server_ticks = player["nick_time"] if player else now  # the nickname's own time
        answer = {"ErrorCode": code, "ServerTimeTicks": server_ticks}
        changes_records = fields is not None and forced is None and code == 0
        if kind == "version":
            answer.update(IsCountryResolved=bool(knob("country_code")),
                          IpCountryCode=knob("country_code"), DisableAds=knob("disable_ads"))
        elif kind == "nickname" and changes_records:
            self.records.add_player(fields["NickName"], now, fields["Country"],
                                    fields["HighStage"], fields["HighStar"], fields["CSID"],
                                    fields["Country2"])
        elif kind == "ranklist":
            if changes_records:
                self.records.update_progress(fields["NickName"], fields["Country"],
                                             fields["HighStage"], fields["HighStar"])
            world, country = self._rank_blocks(fields or {}, knob, now) if code == 0 else (
                self._empty_block(), self._empty_block())
            answer.update(RankDataInfo=world, RankDataInfo_MyCountry=country)
        elif kind == "report" and changes_records:
            self.records.update_progress(fields["NickName"], fields["Country"],
                                         fields["HighStage"], fields["HighStar"])
            self.records.add_report(now, fields, play_seconds(fields["PlayTime"]))
        return answer

    def _decide(self, kind, fields, knob):
        """The ErrorCode the records give a request."""
        minimum = knob("min_version")
        if minimum and version_tuple(fields.get("Version", "")) < version_tuple(minimum):
            return wire.ERROR_CODES["LowVersion"]
        if kind == "version" or not fields:
            return wire.ERROR_CODES["Success"]
        markers = {fields["NickName"], fields["CSID"]} - {""}
        if markers & set(knob("blocked")):
            return wire.ERROR_CODES["BlockData"]
        if markers & set(knob("blocked2")):
            return wire.ERROR_CODES["BlockData2"]
        if not fields["NickName"]:
            return wire.ERROR_CODES["NoRegisterData"]
        player = self.records.player(fields["NickName"])
        if kind == "nickname":
            return wire.ERROR_CODES["SameNickname"] if player else wire.ERROR_CODES["Success"]
        if player is None:
            return wire.ERROR_CODES["NoRegisterData"]
        if fields["NickTime"] != player["nick_time"]:
            return wire.ERROR_CODES["DifferentData2"]
        return wire.ERROR_CODES["Success"]

    @staticmethod
    def _empty_block():
        return {"TopRankList": [], "NextChangeTime": 0,
                "MyRank": {"Rank": 0, "Stage": 0, "Star": 0, "Flag": 0, "NickName": ""}}

    def _rank_blocks(self, fields, knob, now):
        players = [{"NickName": p["nickname"], "Stage": p["stage"], "Star": p["star"],
                    "Flag": p["flag"], "time": p["nick_time"]} for p in self.records.players()]
        own_flag = fields.get("Country", 0)
        bots = knob("bots")
        world = players + [self._bot("world", index, 1 + index * 37 % 193) for index in range(bots)]
        country_flag = own_flag if 1 <= own_flag <= 193 else 1
        country = [p for p in players if p["Flag"] == own_flag] + [
            self._bot("local", index, country_flag) for index in range(bots)]
        next_change = now + knob("next_change_seconds") * 10_000_000
        world_block = self._block(world, fields.get("NickName", ""), knob, next_change)
        world_block["TopRankList"] += knob("raw_rows")
        return world_block, self._block(country, fields.get("NickName", ""), knob, next_change)

    @staticmethod
    def _bot(prefix, index, flag):
        stage = max(1, 40 - 2 * index)
        return {"NickName": "%s%02d" % (prefix, index + 1), "Stage": stage,
                "Star": 3 * stage - index % 3, "Flag": flag, "time": 0}

    @staticmethod
    def _block(entries, nickname, knob, next_change):
        ranked = sorted(entries, key=lambda p: (-p["Stage"], -p["Star"], p["time"], p["NickName"]))
        rows = [{"Rank": place + 1, "Stage": p["Stage"], "Star": p["Star"], "Flag": p["Flag"],
                 "NickName": p["NickName"]} for place, p in enumerate(ranked)]
        mine = next((row for row in rows if row["NickName"] == nickname and nickname),
                    {"Rank": 0, "Stage": 0, "Star": 0, "Flag": 0, "NickName": nickname})
        mine = dict(mine)
        if knob("my_rank") is not None:
            mine["Rank"] = knob("my_rank")
        return {"TopRankList": [rank_row_text(row) for row in rows[:knob("rows")]],
                "MyRank": mine, "NextChangeTime": next_change}


# ---------------------------------------------------------------- transport


class Connection:
    """One accepted connection: its identity and both halves of its reliable ordered channel."""

    FRAGMENT_PARTS_LIMIT = 4096
    FRAGMENT_GROUPS_LIMIT = 16

    def __init__(self, conn_id, address, connect_time, number, now_ms):
        self.conn_id = conn_id
        self.address = address
        self.connect_time = connect_time
        self.number = number
        self.state = "connected"  # then left, closing, closed or forgotten
        self.last_heard_ms = now_ms
        self.ping_sequence = 0
        # receiving
        self.deliver_next = 0
        self.held = {}
        self.ack_start = 0
        self.acked = set()
        self.groups = {}
        self.problems = []
        # sending
        self.next_sequence = 0
        self.next_fragment_id = 0
        self.unacked = collections.OrderedDict()  # sequence -> [datagram, sent_ms, context]
        self.waiting = collections.deque()        # (fragment, slice, context) beyond the window
        self.after_leave = []                     # (payload, context) sent once the client left
        self.disconnects_in = 0

    def identity(self):
        return {"conn_id": self.conn_id, "number": self.number, "connect_time": self.connect_time,
                "peer": "%s:%d" % self.address}

    def summary(self):
        return {**self.identity(), "state": self.state, "next_sequence": self.next_sequence,
                "unacked": len(self.unacked), "waiting": len(self.waiting),
                "deliver_next": self.deliver_next, "disconnects_in": self.disconnects_in}

    # receiving --------------------------------------------------------

    def receive(self, sequence, fragment, payload):
        """("new" | "duplicate" | "out_of_window", delivered payloads)."""
        distance = wire.relative_sequence(sequence, self.deliver_next)
        if distance < 0 or sequence in self.held:
            return "duplicate", []
        if distance >= wire.WINDOW:
            return "out_of_window", []
        self.held[sequence] = (fragment, payload)
        self._mark_acked(sequence)
        delivered = []
        while self.deliver_next in self.held:
            fragment, data = self.held.pop(self.deliver_next)
            self.deliver_next = (self.deliver_next + 1) % wire.SEQUENCES
            whole = self._assemble(fragment, data)
            if whole is not None:
                delivered.append(whole)
        return "new", delivered

    def _mark_acked(self, sequence):
        if wire.relative_sequence(sequence, self.ack_start) >= wire.WINDOW:
            self.ack_start = (sequence - wire.WINDOW + 1) % wire.SEQUENCES
            self.acked = {s for s in self.acked
                          if wire.relative_sequence(s, self.ack_start) >= 0}
        self.acked.add(sequence)

    def ack_datagram(self):
        return wire.ack(self.number, self.ack_start, self.acked)

    def _assemble(self, fragment, data):
        if fragment is None:
            return data
        fragment_id, part, total = fragment
        if part >= total or total > self.FRAGMENT_PARTS_LIMIT:
            self.problems.append("fragment part %d of %d dropped" % (part, total))
            return None
        group = self.groups.get(fragment_id)
        if group is None:
            if len(self.groups) >= self.FRAGMENT_GROUPS_LIMIT:
                self.problems.append("too many fragment groups; fragment %d dropped" % fragment_id)
                return None
            group = self.groups[fragment_id] = {"total": total, "parts": {}}
        if group["total"] != total or part in group["parts"]:
            self.problems.append("fragment %d part %d repeated or inconsistent" % (fragment_id, part))
            return None
        group["parts"][part] = data
        if len(group["parts"]) < total:
            return None
        del self.groups[fragment_id]
        return b"".join(group["parts"][index] for index in range(total))

    # sending ----------------------------------------------------------

    def queue_payload(self, payload, datagram_size, context):
        slices = wire.fragment_payload(payload, datagram_size)
        if slices is None:
            self.waiting.append((None, payload, context))
        else:
            fragment_id = self.next_fragment_id
            self.next_fragment_id = (self.next_fragment_id + 1) % 0x10000
            for part, piece in enumerate(slices):
                self.waiting.append(((fragment_id, part, len(slices)), piece, context))
        return 1 if slices is None else len(slices)

    def release(self, now_ms, tracked=True):
        """The datagrams that may leave now: the window holds at most 64 unacked packets."""
        out = []
        while self.waiting:
            oldest = next(iter(self.unacked), self.next_sequence)
            if wire.relative_sequence(self.next_sequence, oldest) >= wire.WINDOW:
                break
            fragment, piece, context = self.waiting.popleft()
            datagram = wire.channeled(self.number, self.next_sequence, piece, fragment)
            if tracked:
                self.unacked[self.next_sequence] = [datagram, now_ms, context]
            self.next_sequence = (self.next_sequence + 1) % wire.SEQUENCES
            out.append((datagram, context))
        return out

    def on_ack(self, window_start, acked):
        for sequence in list(self.unacked):
            if sequence in acked or wire.relative_sequence(sequence, window_start) < 0:
                del self.unacked[sequence]

    def due_resends(self, now_ms, resend_ms):
        out = []
        for sequence, item in self.unacked.items():
            if now_ms - item[1] >= resend_ms:
                item[1] = now_ms
                out.append((item[0], item[2]))
        return out

    def stop_sending(self):
        self.unacked.clear()
        self.waiting.clear()
        self.groups.clear()
        self.held.clear()


def peek_request_kind(fragment, payload):
    """The request kind a packet carries when its first bytes hold the type id."""
    if (fragment is None or fragment[1] == 0) and len(payload) >= 8:
        name = wire.REQUEST_IDS.get(int.from_bytes(payload[:8], "little"))
        return wire.REQUEST_KINDS.get(name)
    return None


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
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 1 << 20)
        self.sock.bind((host, port))
        self.sock.setblocking(False)
        self.quitting = False
        self.start_knobs = {}
        self._reset_state()

    def set_start_knobs(self, changes):
        """Knobs given at start; reset returns to them."""
        self.knobs.update(changes)
        self.start_knobs = copy.deepcopy(changes)
        self.rng = random.Random(self.knobs.get("seed"))

    def _reset_state(self):
        self.rng = random.Random(self.knobs.get("seed"))
        self.current = {}      # client address -> its newest Connection
        self.connections = []  # every Connection, conn_id - 1 is its index
        self.outbox = []       # (address, datagram, context) of this pump
        self.held_back = []    # reordered: [address, datagram, context, held_ms, copies]
        self.pending = []      # delayed answers: [due_ms, order, connection, payload, kind]
        self.pending_order = 0
        self.stats = collections.Counter()
        self.request_counts = collections.Counter()

    @property
    def port(self):
        return self.sock.getsockname()[1]

    def close(self):
        self.sock.close()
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
        self._flush()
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
        resend = self.knobs.get("resend_ms")
        due += [item[3] + resend for item in self.held_back]
        for connection in self.connections:
            due += [item[1] + resend for item in connection.unacked.values()]
        return max(0, min(due) - self.clock.ms()) if due else None

    def _impair_incoming(self, batch):
        decided = []
        for address, data in batch:
            chances = [self.rng.random() for _ in range(3)]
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
        entry = self.log.add("datagram", connection, dir="in", fate=fate, **describe_datagram(data))
        if "malformed" in entry:
            return
        if connection is not None and connection.state == "connected":
            connection.last_heard_ms = self.clock.ms()
        kind = wire.kind_of(data)
        if kind == 5:
            self._on_connect_request(address, data)
            accepted = self.current.get(address)
            if accepted is not None and accepted.connect_time == entry.get("connect_time"):
                entry.update(conn_id=accepted.conn_id, peer=accepted.identity()["peer"])
        elif kind == 12:
            for inner in wire.split_merged(data):
                self._handle(address, inner, "merged")
        elif kind == 14 and len(data) >= 10:
            self._on_peer_not_found_answer(address, connection, data)
        elif connection is None or connection.state in ("forgotten", "closed"):
            if kind in (1, 2, 3) and self.knobs.get("peer_not_found_unknown"):
                self._event("peer_not_found_sent", connection, reason="unknown peer")
                self._emit(address, bytes([14]))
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
            self._emit(address, wire.pong(connection.number, int.from_bytes(data[1:3], "little"),
                                          self.clock.ticks()))
        elif kind == 9:
            self._emit(address, bytes([10 | (data[0] & 0x60)]) + data[1:])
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
            self._emit(address, bytes([15]))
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
        self._emit(address, self._accept_datagram(connection))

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
            self._emit(address, wire.peer_not_found_echo(connect_time))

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
            self._emit(connection.address, wire.shutdown_ok(connection.number))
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
            self._emit(connection.address, connection.ack_datagram(), context)
        for whole in delivered:
            self._on_payload(connection, whole)

    def _on_ack(self, connection, data):
        if len(data) != wire.ACK_SIZE:
            self._event("ignored", connection, reason="ack of %d bytes" % len(data))
            return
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
            if item_kind not in answers:
                answers[item_kind] = self.game.answer(item_kind, fields if item_kind == kind else None)
                self.log.add("answer", connection, kind=item_kind,
                             name=wire.ANSWER_NAMES[item_kind], fields=answers[item_kind])
            wire.write_answer(writer, item_kind, answers[item_kind])
        return bytes(writer.data)

    def push(self, connection, items):
        """Sends at once one payload of answers built without a request."""
        self._send_payload(connection, self._answer_payload(None, None, connection, items), None)
        self._flush()

    def _send_payload(self, connection, payload, kind):
        parts = connection.queue_payload(payload, self.knobs.get("mtu"), kind)
        self.log.add("payload", connection, dir="out", size=len(payload), datagrams=parts,
                     request_kind=kind)
        self._release(connection)

    def _release(self, connection):
        tracked = connection.state == "connected"
        for datagram, context in connection.release(self.clock.ms(), tracked):
            self._emit(connection.address, datagram, context)

    # commands to a connection -----------------------------------------

    def server_disconnect(self, connection):
        connection.state = "closing"
        connection.stop_sending()
        self._event("server_disconnect", connection)
        self._emit(connection.address, wire.disconnect(connection.number, connection.connect_time))

    def forget_peer(self, connection):
        connection.state = "forgotten"
        connection.stop_sending()
        self._event("peer_not_found_sent", connection, reason="forgotten on purpose")
        self._emit(connection.address, bytes([14]))

    def ping_client(self, connection):
        sequence = connection.ping_sequence
        connection.ping_sequence = (sequence + 1) % 0x10000
        self._emit(connection.address, wire.ping(connection.number, sequence))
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
                self._emit(connection.address, datagram, context, "resent")

    def _emit(self, address, datagram, context=None, reason="sent"):
        self.outbox.append((address, bytes(datagram), context, reason))

    def _flush(self):
        now = self.clock.ms()
        ready = []
        for address, datagram, context, reason in self.outbox:
            chances = [self.rng.random() for _ in range(3)]
            if chances[0] < self.knobs.get("drop", context):
                self.stats["dropped_out"] += 1
                self._log_out(address, datagram, "dropped", reason)
                continue
            copies = 2 if chances[1] < self.knobs.get("duplicate", context) else 1
            if chances[2] < self.knobs.get("reorder", context):
                self.held_back.append([address, datagram, context, now, copies, reason])
                continue
            ready.append((address, datagram, context, copies, reason))
            for held in [h for h in self.held_back if h[0] == address]:
                self.held_back.remove(held)
                ready.append((held[0], held[1], held[2], held[4], "reordered"))
        self.outbox = []
        resend_ms = self.knobs.get("resend_ms")
        for held in [h for h in self.held_back if now - h[3] >= resend_ms]:
            self.held_back.remove(held)
            ready.append((held[0], held[1], held[2], held[4], "reordered"))
        self._write(ready)

    def _write(self, ready):
        batch = []  # merged: [address, [inner...], overrun]

        def close_batch():
            if batch:
                self._send_datagram(batch[0], wire.merged(batch[1], batch[2]), "merged")
                batch.clear()

        limit = self.knobs.get("mtu")
        for address, datagram, context, copies, reason in ready:
            for copy_index in range(copies):
                fate = reason if copy_index == 0 else "duplicate"
                if copy_index:
                    self.stats["duplicated_out"] += 1
                if not self.knobs.get("merge", context):
                    close_batch()
                    self._send_datagram(address, datagram, fate)
                    continue
                size = 1 + sum(2 + len(inner) for inner in batch[1]) if batch else 1
                if batch and (batch[0] != address or size + 2 + len(datagram) > limit):
                    close_batch()
                if not batch:
                    batch.extend([address, [], False])
                batch[1].append(datagram)
                batch[2] = batch[2] or self.knobs.get("merge_overrun", context)
        close_batch()

    def _send_datagram(self, address, datagram, fate):
        self._log_out(address, datagram, fate)
        try:
            self.sock.sendto(datagram, address)
            self.stats["sent"] += 1
        except OSError as error:
            self.log.add("event", event="send_failed", peer="%s:%d" % address, error=str(error))

    def _log_out(self, address, datagram, fate, reason=None):
        fields = describe_datagram(datagram)
        if reason and reason != fate:
            fields["reason"] = reason
        self.log.add("datagram", self.current.get(address), dir="out", fate=fate, **fields)

    def _event(self, name, connection=None, **fields):
        self.log.add("event", connection, event=name, **fields)

    # control ----------------------------------------------------------

    def command(self, request):
        """Runs one control command; the reply is a JSON-able object."""
        try:
            if not isinstance(request, dict) or not isinstance(request.get("cmd"), str):
                raise ValueError("a command is an object with a text \"cmd\"")
            handler = getattr(self, "_cmd_" + request["cmd"], None)
            if handler is None:
                raise ValueError("unknown command %s" % request["cmd"])
            reply = handler(request)
            return {"ok": True, **(reply or {})}
        except (ValueError, TypeError, KeyError) as error:
            return {"ok": False, "error": str(error)}

    def _connection_for(self, request):
        conn_id = request.get("conn_id")
        if conn_id is None:
            if not self.connections:
                raise ValueError("no connection yet")
            return self.connections[-1]
        if not isinstance(conn_id, int) or not 1 <= conn_id <= len(self.connections):
            raise ValueError("no connection %s" % conn_id)
        return self.connections[conn_id - 1]

    @staticmethod
    def _whole(request, name, default, low=0):
        value = request.get(name, default)
        if value is None and default is None:
            return None
        if not isinstance(value, int) or isinstance(value, bool) or value < low:
            raise ValueError("%s is a whole number from %d" % (name, low))
        return value

    def _cmd_hello(self, request):
        return {"port": self.port, "manual_clock": self.clock.manual}

    def _cmd_set(self, request):
        changed = self.knobs.update(request.get("knobs", {}))
        if "seed" in changed:
            self.rng = random.Random(self.knobs.get("seed"))
        return {"knobs": self.knobs.snapshot()}

    def _cmd_knobs(self, request):
        return {"knobs": self.knobs.snapshot()}

    def _cmd_step(self, request):
        advance = self._whole(request, "ms", 0)
        if advance and not self.clock.manual:
            raise ValueError("ms needs --manual-clock")
        wait_received = self._whole(request, "wait_received", None)
        wait_more = self._whole(request, "wait_more", None)
        if wait_more is not None:
            wait_received = max(wait_received or 0, self.stats["received"] + wait_more)
        timeout = self._whole(request, "timeout_ms", 1000)
        return self.step(advance, wait_received, timeout)

    def _cmd_log(self, request):
        since = self._whole(request, "since", 0)
        where = request.get("where", {})
        if not isinstance(where, dict):
            raise ValueError("where is an object")
        return {"entries": self.log.query(since, where), "next": self.log.count}

    def _cmd_stats(self, request):
        return {"counters": dict(self.stats), "requests": dict(self.request_counts),
                "connections": [c.summary() for c in self.connections],
                "log_entries": self.log.count, "now_ms": self.clock.ms(),
                "now_ticks": self.clock.ticks(), "next_timer_ms": self.next_timer_ms()}

    def _cmd_reset(self, request):
        self.knobs.reset()
        self.knobs.update(self.start_knobs)
        self.log.clear()
        if request.get("records", False):
            self.records.clear()
        self._reset_state()
        return {}

    def _cmd_disconnect(self, request):
        self.server_disconnect(self._connection_for(request))
        self._flush()
        return {}

    def _cmd_peer_not_found(self, request):
        self.forget_peer(self._connection_for(request))
        self._flush()
        return {}

    def _cmd_ping(self, request):
        sequence = self.ping_client(self._connection_for(request))
        self._flush()
        return {"ping_sequence": sequence}

    def _cmd_push(self, request):
        items = request.get("payload")
        if not isinstance(items, list) or not items or any(
                item not in PAYLOAD_ITEMS or item == "answer" for item in items):
            raise ValueError("payload is a non-empty list of %s" % (PAYLOAD_ITEMS[1:],))
        self.push(self._connection_for(request), items)
        return {}

    def _cmd_send_raw(self, request):
        try:
            datagram = bytes.fromhex(request.get("hex", ""))
        except ValueError:
            raise ValueError("hex is a text of hexadecimal byte pairs")
        if not datagram:
            raise ValueError("hex holds no bytes")
        self._send_datagram(self._connection_for(request).address, datagram, "raw")
        return {}

    def _cmd_players(self, request):
        return {"players": self.records.players()}

    def _cmd_add_player(self, request):
        nickname = request.get("nickname")
        if not isinstance(nickname, str) or not nickname:
            raise ValueError("nickname is a non-empty text")
        nick_time = self._whole(request, "nick_time", self.clock.ticks())
        self.records.add_player(nickname, nick_time, self._whole(request, "flag", 1),
                                self._whole(request, "stage", 0), self._whole(request, "star", 0),
                                str(request.get("csid", "")))
        return {"player": self.records.player(nickname)}

    def _cmd_reports(self, request):
        return {"reports": self.records.reports()}

    def _cmd_quit(self, request):
        self.quitting = True
        return {}


# ---------------------------------------------------------------- control channel


class ControlChannel:
    """Loopback TCP: one JSON command per line in, one JSON reply per line out."""

    def __init__(self, server, port):
        self.server = server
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
                reply = self.server.command(request)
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
        server.set_start_knobs({"seed": args.seed, **json.loads(args.knobs or "{}")})
    except ValueError as error:
        print("ranking-server: bad --knobs: %s" % error, file=sys.stderr)
        return 2
    control = ControlChannel(server, args.control_port) if args.control_port is not None else None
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
