"""The ranking server's side of a connection: its reliable ordered channel in both directions, and
the outgoing datagrams on their way to the socket with the loss, duplication, reordering and
merging that the knobs ask for."""

import collections

import ranking_wire as wire
from ranking_log import describe_datagram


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


class Outbox:
    """Datagrams on their way out. Sends are collected during a pump; flush applies the knobs of
    each datagram's exchange (drop, duplicate, hold back, reverse, merge) and writes them."""

    def __init__(self, sock, knobs, chances, clock, log, stats, owner_of):
        self.sock = sock
        self.knobs = knobs
        self.chances = chances
        self.clock = clock
        self.log = log
        self.stats = stats
        self.owner_of = owner_of  # address -> the Connection its log entries name, or None
        self.clear()

    def clear(self):
        self.queued = []      # (address, datagram, context, reason)
        self.held_back = []   # [address, datagram, context, held_ms, copies, reason]

    def put(self, address, datagram, context=None, reason="sent"):
        """context: the request kind whose knobs apply, or None for the global ones."""
        self.queued.append((address, bytes(datagram), context, reason))

    def next_release_ms(self):
        """When the oldest held-back datagram goes out at the latest, or None."""
        if not self.held_back:
            return None
        return min(item[3] for item in self.held_back) + self.knobs.get("resend_ms")

    def flush(self):
        now = self.clock.ms()
        ready = []
        for address, datagram, context, reason in self.queued:
            lost, doubled, late = self.chances.draw(3)
            if lost < self.knobs.get("drop", context):
                self.stats["dropped_out"] += 1
                self._log(address, datagram, "dropped", reason)
                continue
            copies = 2 if doubled < self.knobs.get("duplicate", context) else 1
            if late < self.knobs.get("reorder", context):
                self.held_back.append([address, datagram, context, now, copies, reason])
                continue
            ready.append((address, datagram, context, copies, reason))
            for held in [item for item in self.held_back if item[0] == address]:
                self.held_back.remove(held)
                ready.append((held[0], held[1], held[2], held[4], "reordered"))
        self.queued = []
        for held in [item for item in self.held_back
                     if now - item[3] >= self.knobs.get("resend_ms")]:
            self.held_back.remove(held)
            ready.append((held[0], held[1], held[2], held[4], "reordered"))
        self._write(self._reversed(ready))

    def _reversed(self, ready):
        """The datagrams whose exchange asks for "reverse" swap places among themselves."""
        places = [index for index, item in enumerate(ready) if self.knobs.get("reverse", item[2])]
        turned = list(ready)
        for place, item in zip(places, reversed([ready[index] for index in places])):
            turned[place] = item
        return turned

    def _write(self, ready):
        batch = []  # one merged datagram being filled: [address, [inner packets], overrun]

        def close_batch():
            if batch:
                self.write(batch[0], wire.merged(batch[1], batch[2]), "merged")
                batch.clear()

        for address, datagram, context, copies, reason in ready:
            for copy_index in range(copies):
                fate = "duplicate" if copy_index else reason
                if copy_index:
                    self.stats["duplicated_out"] += 1
                if not self.knobs.get("merge", context):
                    close_batch()
                    self.write(address, datagram, fate)
                    continue
                size = 1 + sum(2 + len(inner) for inner in batch[1]) if batch else 1
                if batch and (batch[0] != address
                              or size + 2 + len(datagram) > self.knobs.get("mtu")):
                    close_batch()
                if not batch:
                    batch.extend([address, [], False])
                batch[1].append(datagram)
                batch[2] = batch[2] or self.knobs.get("merge_overrun", context)
        close_batch()

    def write(self, address, datagram, fate, sock=None):
        """Writes one datagram at once, past every knob."""
        self._log(address, datagram, fate)
        try:
            (sock or self.sock).sendto(datagram, address)
            self.stats["sent"] += 1
        except OSError as error:
            self.log.add("event", event="send_failed", peer="%s:%d" % address, error=str(error))

    def _log(self, address, datagram, fate, reason=None):
        fields = describe_datagram(datagram)
        if reason and reason != fate:
            fields["reason"] = reason
        self.log.add("datagram", self.owner_of(address), dir="out", fate=fate, **fields)
