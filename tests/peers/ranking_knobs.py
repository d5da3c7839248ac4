"""How the ranking server behaves: the knobs a test sets, global or per request kind, each
checked before any is changed. tests/peers/README.md describes every knob."""

import copy
import random

import ranking_wire as wire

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
    "reverse": False,             # send the step's datagrams in reverse order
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


class Chances:
    """The one seeded random source of every impairment, so that a seed replays a run."""

    def __init__(self, seed):
        self.reseed(seed)

    def reseed(self, seed):
        self.random = random.Random(seed)

    def draw(self, count):
        return [self.random.random() for _ in range(count)]
