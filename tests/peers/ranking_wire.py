"""The ranking server's side of the game's wire format: datagram layouts, message type ids and
field encodings. Written from the format itself, sharing nothing with the game's own client, so
that a mistake made on one side shows up as a failed exchange instead of passing unnoticed.

Everything here is pure (bytes in, values out); ranking_server.py owns sockets, state and time.
"""

import struct

PROTOCOL_ID = 11
DATAGRAM_SIZE = 508
RELIABLE_ORDERED = 2
WINDOW = 64
SEQUENCES = 32768          # sequence numbers wrap from 32767 to 0
CHANNELED_HEADER = 4
FRAGMENT_HEADER = 10       # channeled header plus fragment id, part, total
ACK_SIZE = 13
ACCEPT_SIZE = 11
FAMILY_IPV4 = 2
FAMILY_IPV6 = 23

# Ticks: 100 ns units since 0001-01-01 00:00 UTC.
TICKS_AT_UNIX_EPOCH = 621355968000000000
TICKS_PER_MS = 10_000
TICKS_MAX = 3155378975999999999
TICKS_1900 = 599266080000000000

KIND_NAMES = {
    0: "unreliable", 1: "channeled", 2: "ack", 3: "ping", 4: "pong", 5: "connect_request",
    6: "connect_accept", 7: "disconnect", 8: "unconnected", 9: "mtu_check", 10: "mtu_ok",
    11: "broadcast", 12: "merged", 13: "shutdown_ok", 14: "peer_not_found",
    15: "invalid_protocol", 16: "nat", 17: "empty",
}
HEADER_SIZES = {0: 1, 1: 4, 2: 4, 3: 3, 4: 11, 5: 14, 6: 11, 7: 9}  # every other kind: 1


class MalformedError(ValueError):
    """Bytes that do not hold what their layout says (too short, a count past the end)."""


def fnv1a_utf16(name):
    """The 64-bit type id of a message class: FNV-1a over whole UTF-16 code units."""
    value = 0xcbf29ce484222325
    units = name.encode("utf-16-le")
    for index in range(0, len(units), 2):
        value ^= units[index] | (units[index + 1] << 8)
        value = (value * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return value


def relative_sequence(sequence, start):
    """How far sequence lies after start, in -16384..16383, across the wrap."""
    distance = (sequence - start) % SEQUENCES
    return distance - SEQUENCES if distance >= SEQUENCES // 2 else distance


# ---------------------------------------------------------------- datagrams


def kind_of(datagram):
    return datagram[0] & 0x1F if datagram else None


def number_of(datagram):
    return (datagram[0] >> 5) & 0x03


def is_fragment(datagram):
    return bool(datagram[0] & 0x80)


def check_size(datagram):
    """None when the datagram is long enough for its kind, else why it is dropped."""
    if not datagram:
        return "empty datagram"
    kind = kind_of(datagram)
    if kind > 17:
        return "kind %d is out of range" % kind
    if len(datagram) < HEADER_SIZES.get(kind, 1):
        return "shorter than the %s header" % KIND_NAMES[kind]
    if kind == 1 and is_fragment(datagram) and len(datagram) < FRAGMENT_HEADER:
        return "fragment shorter than its header"
    return None


def parse_connect_request(datagram):
    """The fields of a connect request; raises MalformedError."""
    if len(datagram) < 14:
        raise MalformedError("connect request shorter than 14 bytes")
    protocol, connect_time, address_size = struct.unpack_from("<iqB", datagram, 1)
    request = {"number": number_of(datagram), "protocol": protocol, "connect_time": connect_time,
               "address_size": address_size}
    if protocol != PROTOCOL_ID:
        return request
    end = 14 + address_size
    if len(datagram) < end:
        raise MalformedError("connect request shorter than its address")
    request["address"] = parse_socket_address(datagram[14:end])
    reader = Reader(datagram, end)
    request["key"] = reader.text()
    request["trailing"] = reader.remaining()
    return request


def parse_socket_address(raw):
    family = struct.unpack_from("<H", raw, 0)[0] if len(raw) >= 2 else None
    address = {"family": family, "size": len(raw)}
    if family == FAMILY_IPV4 and len(raw) == 16:
        address["port"] = struct.unpack_from(">H", raw, 2)[0]
        address["host"] = ".".join(str(part) for part in raw[4:8])
        address["padding_zero"] = raw[8:16] == bytes(8)
    elif family == FAMILY_IPV6 and len(raw) == 28:
        address["port"] = struct.unpack_from(">H", raw, 2)[0]
        address["flow"] = struct.unpack_from("<I", raw, 4)[0]
        address["host"] = raw[8:24].hex()
        address["scope"] = struct.unpack_from("<I", raw, 24)[0]
    return address


def connect_accept(connect_time, number, reused=0):
    return struct.pack("<BqBB", 6, connect_time, number, reused)


def channeled(number, sequence, payload, fragment=None):
    """A reliable ordered packet; fragment is (fragment id, part, total) or None."""
    if fragment is None:
        return struct.pack("<BHB", 1 | number << 5, sequence, RELIABLE_ORDERED) + payload
    return struct.pack("<BHBHHH", 1 | number << 5 | 0x80, sequence, RELIABLE_ORDERED,
                       *fragment) + payload


def parse_channeled(datagram):
    """(sequence, channel, fragment or None, payload); the size was checked by check_size."""
    sequence, channel = struct.unpack_from("<HB", datagram, 1)
    if is_fragment(datagram):
        fragment = struct.unpack_from("<HHH", datagram, 4)
        return sequence, channel, fragment, bytes(datagram[FRAGMENT_HEADER:])
    return sequence, channel, None, bytes(datagram[CHANNELED_HEADER:])


def ack(number, window_start, acked_sequences):
    """A 13-byte ack: the bit of sequence s is bit (s % 64) % 8 of byte 4 + (s % 64) // 8; byte 12
    is never used."""
    bits = bytearray(9)
    for sequence in acked_sequences:
        index = sequence % WINDOW
        bits[index // 8] |= 1 << (index % 8)
    return struct.pack("<BHB", 2 | number << 5, window_start, RELIABLE_ORDERED) + bytes(bits)


def parse_ack(datagram):
    """(window start, channel, the sequences of the window whose bits are set)."""
    window_start, channel = struct.unpack_from("<HB", datagram, 1)
    acked = []
    for offset in range(WINDOW):
        sequence = (window_start + offset) % SEQUENCES
        index = sequence % WINDOW
        if datagram[4 + index // 8] & (1 << (index % 8)):
            acked.append(sequence)
    return window_start, channel, acked


def ping(number, sequence):
    return struct.pack("<BH", 3 | number << 5, sequence)


def pong(number, sequence, ticks):
    return struct.pack("<BHq", 4 | number << 5, sequence, ticks)


def disconnect(number, connect_time):
    return struct.pack("<Bq", 7 | number << 5, connect_time)


def shutdown_ok(number):
    return bytes([13 | number << 5])


def peer_not_found_echo(connect_time):
    return struct.pack("<BBq", 14, 1, connect_time)


def merged(inner_packets, overrun=False):
    """One kind-12 datagram holding each packet behind its uint16 length; overrun appends a length
    that runs past the end, which a receiver must stop at."""
    body = bytearray([12])
    for packet in inner_packets:
        body += struct.pack("<H", len(packet)) + packet
    if overrun:
        body += struct.pack("<H", 0xFFFF) + b"\x01\x00"
    return bytes(body)


def split_merged(datagram):
    """The inner packets of a kind-12 datagram, stopping at a length that runs past the end."""
    packets, offset = [], 1
    while offset + 2 <= len(datagram):
        length = struct.unpack_from("<H", datagram, offset)[0]
        offset += 2
        if length == 0 or offset + length > len(datagram):
            break
        packets.append(bytes(datagram[offset:offset + length]))
        offset += length
    return packets


def fragment_payload(payload, datagram_size):
    """The slices one payload is sent in: None when it fits one packet."""
    if CHANNELED_HEADER + len(payload) <= datagram_size:
        return None
    step = datagram_size - FRAGMENT_HEADER
    slices = [payload[start:start + step] for start in range(0, len(payload), step)]
    if len(slices) > 0xFFFF:
        raise ValueError("payload too large for 65535 fragments")
    return slices


# ---------------------------------------------------------------- fields


class Reader:
    """Reads message fields, every read checked against the bytes left."""

    def __init__(self, data, offset=0):
        self.data = bytes(data)
        self.offset = offset

    def remaining(self):
        return len(self.data) - self.offset

    def _take(self, count, what):
        if count > self.remaining():
            raise MalformedError("%s needs %d bytes, %d left" % (what, count, self.remaining()))
        start = self.offset
        self.offset += count
        return self.data[start:self.offset]

    def int32(self):
        return struct.unpack("<i", self._take(4, "int32"))[0]

    def int64(self):
        return struct.unpack("<q", self._take(8, "int64"))[0]

    def uint64(self):
        return struct.unpack("<Q", self._take(8, "type id"))[0]

    def boolean(self):
        return self._take(1, "bool")[0] != 0

    def text(self):
        count = self.int32()
        if count <= 0:
            return ""
        return self._take(count, "text").decode("utf-8", errors="replace")

    def text_array(self):
        count = struct.unpack("<H", self._take(2, "array count"))[0]
        return [self.text() for _ in range(count)]


class Writer:
    def __init__(self):
        self.data = bytearray()

    def int32(self, value):
        self.data += struct.pack("<i", value)

    def int64(self, value):
        self.data += struct.pack("<q", value)

    def uint64(self, value):
        self.data += struct.pack("<Q", value)

    def boolean(self, value):
        self.data += b"\x01" if value else b"\x00"

    def text(self, value):
        raw = (value or "").encode("utf-8")
        self.data += struct.pack("<i", len(raw)) + raw

    def text_array(self, values):
        self.data += struct.pack("<H", len(values))
        for value in values:
            self.text(value)


# ---------------------------------------------------------------- messages

PROGRESS_FIELDS = {
    "RequestRankData_v62": [
        "NickName", "Country", "HighStage", "HighStar", "Version", "OS", "Country2", "paylist",
        "RADComplete", "UseThunder", "UseBall", "UseBallAD", "UseReturn", "Carat", "PlayTime",
        "CSID"],
    "RequestRankListData_v62": [
        "NickName", "Version", "NickTime", "OS", "Country", "HighStage", "HighStar", "Country2",
        "paylist", "RADComplete", "UseThunder", "UseBall", "UseBallAD", "UseReturn", "Carat",
        "PlayTime", "CSID"],
    "RequestReflashRankData_v62": [
        "NickName", "Country", "HighStage", "HighStar", "Version", "OS", "Country2", "NickTime",
        "paylist", "RADComplete", "UseThunder", "UseBall", "UseBallAD", "UseReturn", "Carat",
        "PlayTime", "CSID"],
}
TEXT_FIELDS = {"NickName", "Version", "OS", "Country2", "paylist", "PlayTime", "CSID"}
INT64_FIELDS = {"NickTime"}

REQUEST_FIELDS = {"RequestCheckServerVersionData_v62": ["Version", "OS"], **PROGRESS_FIELDS}

# The short names used by the control channel and the log for the four exchanges.
REQUEST_KINDS = {
    "RequestCheckServerVersionData_v62": "version",
    "RequestRankData_v62": "nickname",
    "RequestRankListData_v62": "ranklist",
    "RequestReflashRankData_v62": "report",
}
ANSWER_NAMES = {
    "version": "ResponseCheckServerVersion_v62",
    "nickname": "ResponseInputData_v62",
    "ranklist": "ResponseRankListData_v62",
    "report": "ResponseReflashRankData_v62",
}
REQUEST_IDS = {fnv1a_utf16(name): name for name in REQUEST_FIELDS}
ANSWER_IDS = {name: fnv1a_utf16(name) for name in ANSWER_NAMES.values()}
UNKNOWN_MESSAGE_ID = fnv1a_utf16("ResponseNothingKnown_v62")

ERROR_CODES = {
    "Invalid": -100, "Success": 0, "NoRegisterData": 1001, "SameNickname": 1002, "BlockData": 1003,
    "LowVersion": 1004, "BlockData2": 1005, "DifferentData": 1006, "DifferentData2": 1007,
    "DataChanging": 1011,
}


def read_request(reader):
    """(name, fields) of the next request in a payload; raises MalformedError, or KeyError for a
    type id that is no request."""
    type_id = reader.uint64()
    name = REQUEST_IDS.get(type_id)
    if name is None:
        raise KeyError("0x%016x" % type_id)
    fields = {}
    for field in REQUEST_FIELDS[name]:
        if field in TEXT_FIELDS:
            fields[field] = reader.text()
        elif field in INT64_FIELDS:
            fields[field] = reader.int64()
        else:
            fields[field] = reader.int32()
    return name, fields


def write_rank_row(writer, row):
    writer.int32(row["Rank"])
    writer.int32(row["Stage"])
    writer.int32(row["Star"])
    writer.int32(row["Flag"])
    writer.text(row["NickName"])


def write_rank_block(writer, block):
    writer.text_array(block["TopRankList"])
    write_rank_row(writer, block["MyRank"])
    writer.int64(block["NextChangeTime"])


def write_answer(writer, kind, answer):
    """Appends one answer message of a kind ("version", "nickname", "ranklist", "report")."""
    writer.uint64(ANSWER_IDS[ANSWER_NAMES[kind]])
    writer.int32(answer["ErrorCode"])
    writer.int64(answer["ServerTimeTicks"])
    if kind == "version":
        writer.boolean(answer["IsCountryResolved"])
        writer.text(answer["IpCountryCode"])
        writer.boolean(answer["DisableAds"])
    elif kind == "ranklist":
        write_rank_block(writer, answer["RankDataInfo"])
        write_rank_block(writer, answer["RankDataInfo_MyCountry"])
