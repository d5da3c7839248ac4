"""The ranking server's clock and its log of every datagram, payload, request, answer and event."""

import collections
import itertools
import json
import time

import ranking_wire as wire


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
        # Entries are kept in "n" order: start at `since` instead of walking the whole log.
        first_kept = self.entries[0]["n"] if self.entries else 0
        for entry in itertools.islice(self.entries, max(0, since - first_kept), None):
            if all(entry.get(key) in (value if isinstance(value, list) else [value])
                   for key, value in where.items()):
                found.append(entry)
        return found
