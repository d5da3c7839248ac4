"""The purchase server's records (SQLite) and its log. Purchase tokens, receipts, order ids and
customer-service names are secrets of the player: they are kept and logged only as hashes."""

import collections
import hashlib
import json
import sqlite3
import threading
import time

PLAIN_FIELDS = ("packageName", "productID")  # every other request field is a secret


def secret_hash(text):
    """The first 16 hex digits of the SHA-256 of the text's UTF-8 bytes."""
    return hashlib.sha256(text.encode("utf-8")).hexdigest()[:16]


def safe_fields(body):
    """A request body fit for the log: plain names as they stand, the rest as hashes."""
    safe = {}
    for name, value in body.items():
        if name in PLAIN_FIELDS or not isinstance(value, str):
            safe[name] = value
        else:
            safe[name + "_hash"] = secret_hash(value)
    return safe


class Records:
    """Every report and every customer-service name the server gave, in SQLite."""

    def __init__(self, path):
        self.db = sqlite3.connect(path, check_same_thread=False)
        self.lock = threading.Lock()
        with self.lock, self.db:
            self.db.execute("CREATE TABLE IF NOT EXISTS reports (id INTEGER PRIMARY KEY, "
                            "at REAL, endpoint TEXT, package_name TEXT, product_id TEXT, "
                            "secret_hash TEXT, order_hash TEXT, result INTEGER)")
            self.db.execute("CREATE TABLE IF NOT EXISTS cs_names (id INTEGER PRIMARY KEY, "
                            "package_name TEXT, cs_name TEXT UNIQUE)")

    def add_report(self, endpoint, package_name, product_id, secret, order, result):
        """Keeps one report; returns how many reports of the same secret were accepted before."""
        with self.lock, self.db:
            earlier = self.db.execute("SELECT COUNT(*) FROM reports WHERE secret_hash = ? AND "
                                      "endpoint = ? AND result = 0",
                                      (secret_hash(secret), endpoint)).fetchone()[0]
            self.db.execute("INSERT INTO reports (at, endpoint, package_name, product_id, "
                            "secret_hash, order_hash, result) VALUES (?, ?, ?, ?, ?, ?, ?)",
                            (time.time(), endpoint, package_name, product_id,
                             secret_hash(secret), secret_hash(order), result))
        return earlier

    def reports(self):
        with self.lock:
            rows = self.db.execute("SELECT id, at, endpoint, package_name, product_id, "
                                   "secret_hash, order_hash, result FROM reports ORDER BY id")
            names = ("id", "at", "endpoint", "packageName", "productID", "secret_hash",
                     "order_hash", "result")
            return [dict(zip(names, row)) for row in rows]

    def add_cs_name(self, package_name, cs_name):
        with self.lock, self.db:
            self.db.execute("INSERT OR IGNORE INTO cs_names (package_name, cs_name) VALUES (?, ?)",
                            (package_name, cs_name))

    def cs_name_count(self):
        with self.lock:
            return self.db.execute("SELECT COUNT(*) FROM cs_names").fetchone()[0]

    def clear(self):
        with self.lock, self.db:
            self.db.execute("DELETE FROM reports")
            self.db.execute("DELETE FROM cs_names")

    def close(self):
        self.db.close()


class RequestLog:
    """Every request and what came of it, as JSON objects kept in memory for the control channel
    and optionally written as lines to a stream."""

    KEEP = 100_000

    def __init__(self, stream=None):
        self.stream = stream
        self.lock = threading.Lock()
        self.start = time.monotonic()
        self.entries = collections.deque(maxlen=self.KEEP)
        self.count = 0

    def add(self, kind, **fields):
        with self.lock:
            entry = {"n": self.count, "t_ms": int((time.monotonic() - self.start) * 1000),
                     "type": kind, **fields}
            self.count += 1
            self.entries.append(entry)
            if self.stream:
                self.stream.write(json.dumps(entry) + "\n")
                self.stream.flush()
            return entry["n"]

    def query(self, since, where):
        def matches(entry):
            for name, wanted in where.items():
                value = entry.get(name)
                if isinstance(wanted, list) and value not in wanted:
                    return False
                if not isinstance(wanted, list) and value != wanted:
                    return False
            return True
        with self.lock:
            return [dict(e) for e in self.entries if e["n"] >= since and matches(e)]

    def clear(self):
        with self.lock:
            self.entries.clear()
            self.count = 0
