"""The ranking test server against a tiny client of its own, written here from the wire format's
byte layouts (golden bytes), not from the server's codec."""

import json
import os
import select
import socket
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ranking_server  # noqa: E402

START_TICKS = 638712345678901234
TICKS_PER_SECOND = 10_000_000


def type_id(name):
    value = 0xcbf29ce484222325
    for char in name:  # every name here is ASCII: one UTF-16 code unit per character
        value = ((value ^ ord(char)) * 0x100000001b3) % 2**64
    return value


def text(value):
    raw = value.encode("utf-8")
    return struct.pack("<i", len(raw)) + raw


PROGRESS = {"Country": 7, "HighStage": 12, "HighStar": 30, "Version": "1.2.0", "OS": "Linux",
            "Country2": "KR", "paylist": '{"Paylist":[]}', "RADComplete": 1, "UseThunder": 2,
            "UseBall": 3, "UseBallAD": 4, "UseReturn": 5, "Carat": 60, "PlayTime": "12.5",
            "CSID": ""}


def version_request(version="1.2.0", os_name="Linux"):
    return struct.pack("<Q", type_id("RequestCheckServerVersionData_v62")) + text(version) + text(os_name)


def nickname_request(nickname, **changes):
    f = {**PROGRESS, **changes}
    return (struct.pack("<Q", type_id("RequestRankData_v62")) + text(nickname)
            + struct.pack("<iii", f["Country"], f["HighStage"], f["HighStar"])
            + text(f["Version"]) + text(f["OS"]) + text(f["Country2"]) + text(f["paylist"])
            + struct.pack("<iiiiii", f["RADComplete"], f["UseThunder"], f["UseBall"],
                          f["UseBallAD"], f["UseReturn"], f["Carat"])
            + text(f["PlayTime"]) + text(f["CSID"]))


def rank_list_request(nickname, nick_time, **changes):
    f = {**PROGRESS, **changes}
    return (struct.pack("<Q", type_id("RequestRankListData_v62")) + text(nickname)
            + text(f["Version"]) + struct.pack("<q", nick_time) + text(f["OS"])
            + struct.pack("<iii", f["Country"], f["HighStage"], f["HighStar"])
            + text(f["Country2"]) + text(f["paylist"])
            + struct.pack("<iiiiii", f["RADComplete"], f["UseThunder"], f["UseBall"],
                          f["UseBallAD"], f["UseReturn"], f["Carat"])
            + text(f["PlayTime"]) + text(f["CSID"]))


def report_request(nickname, nick_time, **changes):
    f = {**PROGRESS, **changes}
    return (struct.pack("<Q", type_id("RequestReflashRankData_v62")) + text(nickname)
            + struct.pack("<iii", f["Country"], f["HighStage"], f["HighStar"])
            + text(f["Version"]) + text(f["OS"]) + text(f["Country2"])
            + struct.pack("<q", nick_time) + text(f["paylist"])
            + struct.pack("<iiiiii", f["RADComplete"], f["UseThunder"], f["UseBall"],
                          f["UseBallAD"], f["UseReturn"], f["Carat"])
            + text(f["PlayTime"]) + text(f["CSID"]))


def connect_request(connect_time, port, key=b"qelvo", protocol=11, number=0):
    return (bytes([5 | number << 5]) + struct.pack("<iqB", protocol, connect_time, 16)
            + struct.pack("<H", 2) + struct.pack(">H", port) + bytes([127, 0, 0, 1]) + bytes(8)
            + struct.pack("<i", len(key)) + key)


class AnswerReader:
    """Reads the server's answers field by field, as the game's messages list them."""

    NAMES = {type_id(name): name for name in (
        "ResponseCheckServerVersion_v62", "ResponseInputData_v62", "ResponseRankListData_v62",
        "ResponseReflashRankData_v62")}

    def __init__(self, data):
        self.data, self.at = data, 0

    def take(self, fmt):
        values = struct.unpack_from(fmt, self.data, self.at)
        self.at += struct.calcsize(fmt)
        return values[0] if len(values) == 1 else values

    def text(self):
        count = self.take("<i")
        value = self.data[self.at:self.at + max(count, 0)].decode()
        self.at += max(count, 0)
        return value

    def block(self):
        rows = [self.text() for _ in range(self.take("<H"))]
        rank, stage, star, flag = self.take("<iiii")
        mine = {"Rank": rank, "Stage": stage, "Star": star, "Flag": flag, "NickName": self.text()}
        return {"rows": rows, "MyRank": mine, "NextChangeTime": self.take("<q")}

    def message(self):
        """(name, fields), or (None, id) for an id no answer has."""
        ident = self.take("<Q")
        name = self.NAMES.get(ident)
        if name is None:
            return None, ident
        fields = {"ErrorCode": self.take("<i"), "ServerTimeTicks": self.take("<q")}
        if name == "ResponseCheckServerVersion_v62":
            fields.update(IsCountryResolved=self.take("<B"), IpCountryCode=self.text(),
                          DisableAds=self.take("<B"))
        elif name == "ResponseRankListData_v62":
            fields.update(world=self.block(), country=self.block())
        return name, fields


class TinyClient:
    """A connected UDP socket speaking the game's side: its own sequence, and acks."""

    def __init__(self, test, server, connect_time=START_TICKS):
        self.test, self.server = test, server
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.sock.bind(("127.0.0.1", 0))
        self.sock.connect(("127.0.0.1", server.port))
        self.connect_time = connect_time
        self.sequence = 0
        self.unstepped = 0

    def send(self, datagram):
        self.sock.send(datagram)
        self.unstepped += 1

    def step(self, ms=0):
        """Lets the server handle what this client sent; returns every datagram it sent back."""
        sent_before = self.server.stats["sent"]
        self.server.step(ms, wait_received=self.server.stats["received"] + self.unstepped)
        self.unstepped = 0
        return self.receive(self.server.stats["sent"] - sent_before)

    def receive(self, count):
        datagrams = []
        while len(datagrams) < count:
            readable, _, _ = select.select([self.sock], [], [], 2.0)
            self.test.assertTrue(readable, "the server's datagrams did not arrive")
            datagrams.append(self.sock.recv(65535))
        return datagrams

    def connect(self):
        self.send(connect_request(self.connect_time, self.server.port))
        accept = self.step()
        self.test.assertEqual([bytes([6]) + struct.pack("<q", self.connect_time) + b"\x00\x00"], accept)

    def channeled(self, payload, sequence=None, fragment=None):
        if sequence is None:
            sequence, self.sequence = self.sequence, self.sequence + 1
        if fragment is None:
            return struct.pack("<BHB", 1, sequence, 2) + payload
        return struct.pack("<BHBHHH", 0x81, sequence, 2, *fragment) + payload

    def ack(self, window_start, sequences):
        bits = bytearray(9)
        for s in sequences:
            bits[(s % 64) // 8] |= 1 << ((s % 64) % 8)
        return struct.pack("<BHB", 2, window_start, 2) + bytes(bits)

    def exchange(self, request):
        """Sends one request, acks the answer; the answers' payload."""
        self.send(self.channeled(request))
        datagrams = self.step()
        acks = [d for d in datagrams if d[0] == 2]
        self.test.assertEqual(1, len(acks))
        payload = reassemble([d for d in datagrams if d[0] & 0x1F == 1])
        if payload is not None:
            sequences = [struct.unpack_from("<H", d, 1)[0] for d in datagrams if d[0] & 0x1F == 1]
            self.send(self.ack(0, sequences))
            self.step()
        return payload

    def close(self):
        self.sock.close()


def reassemble(channeled):
    """The one payload a list of channeled datagrams carries (fragments joined in part order)."""
    if not channeled:
        return None
    if not channeled[0][0] & 0x80:
        return channeled[0][4:]
    parts = {}
    for datagram in channeled:
        _, _, _, fragment_id, part, total = struct.unpack_from("<BHBHHH", datagram)
        parts[part] = datagram[10:]
    assert sorted(parts) == list(range(total)), parts.keys()
    return b"".join(parts[index] for index in range(total))


def read_answers(payload):
    reader, found = AnswerReader(payload), []
    while reader.at < len(payload):
        name, fields = reader.message()
        found.append((name, fields))
        if name is None:
            break
    return found


class ServerCase(unittest.TestCase):
    def setUp(self):
        self.server = ranking_server.RankingServer(port=0, manual_clock=True, start_ticks=START_TICKS)
        self.client = TinyClient(self, self.server)

    def tearDown(self):
        self.client.close()
        self.server.close()

    def set(self, **knobs):
        reply = self.server.command({"cmd": "set", "knobs": knobs})
        self.assertTrue(reply["ok"], reply)

    def events(self, name):
        return self.server.log.query(where={"type": "event", "event": name})


class WireGoldenBytes(unittest.TestCase):
    def test_type_ids_match_the_games_example_and_the_message_table(self):
        self.assertEqual(bytes.fromhex("e1c7ea80c9838f7a"),
                         struct.pack("<Q", type_id("RequestRankListData_v62")))
        expected = {
            "RequestCheckServerVersionData_v62": 0x4e0c78308c53928a,
            "RequestRankData_v62": 0xe60ee745929e2329,
            "RequestReflashRankData_v62": 0x3e2a3e7300dfcc70,
            "ResponseCheckServerVersion_v62": 0xde323524c1c5dbf6,
            "ResponseInputData_v62": 0xce8c01d5f3a75d17,
            "ResponseRankListData_v62": 0x83f57df0c0e99a3d,
            "ResponseReflashRankData_v62": 0xb183833cf769f02c,
        }
        for name, ident in expected.items():
            self.assertEqual(ident, type_id(name), name)
            self.assertEqual(ident, ranking_server.wire.fnv1a_utf16(name), name)
        # whole UTF-16 code units, not their bytes one by one
        self.assertNotEqual(0x8f3d7d2dd919144d, ranking_server.wire.fnv1a_utf16("RequestRankListData_v62"))
        self.assertEqual(0x8f3d7d2dd919144d, type_bytewise("RequestRankListData_v62"))

    def test_connect_request_is_the_39_bytes_of_the_format(self):
        golden = bytes.fromhex("05" "0b000000" "f2efd88d7e29dd08" "10" "0200" "1770" "7f000001"
                               "0000000000000000" "05000000" "71656c766f")
        self.assertEqual(39, len(golden))
        self.assertEqual(golden, connect_request(638712345678901234, 6000))


def type_bytewise(name):
    value = 0xcbf29ce484222325
    for byte in name.encode("utf-16-le"):
        value = ((value ^ byte) * 0x100000001b3) % 2**64
    return value


class Handshake(ServerCase):
    def test_accept_is_11_bytes_and_repeats_for_a_repeated_request(self):
        self.client.connect()
        self.client.connect()
        self.assertEqual(1, self.server.stats["connections"])
        self.assertEqual(1, len(self.events("accept_repeated")))

    def test_refusals(self):
        cases = [  # (knobs, request, expected answer datagrams)
            ({}, connect_request(START_TICKS, 6000, protocol=12), [b"\x0f"]),
            ({}, connect_request(START_TICKS, 6000, key=b"qelvx"), []),
            ({"never_accept": True}, connect_request(START_TICKS, 6000), []),
            ({"invalid_protocol": True}, connect_request(START_TICKS, 6000), [b"\x0f"]),
            ({"accept_form": "long"}, connect_request(START_TICKS, 6000),
             [b"\x06" + struct.pack("<q", START_TICKS) + b"\x00\x00\x00"]),
            ({"accept_form": "wrong_id"}, connect_request(START_TICKS, 6000),
             [b"\x06" + struct.pack("<q", START_TICKS + 1) + b"\x00\x00"]),
        ]
        for knobs, request, expected in cases:
            with self.subTest(knobs=knobs, request=request.hex()):
                self.server.command({"cmd": "reset"})
                self.set(**knobs)
                self.client.send(request)
                self.assertEqual(expected, self.client.step())

    def test_connection_number_of_the_request_is_adopted(self):
        self.client.send(connect_request(START_TICKS, 6000, number=3))
        self.assertEqual([b"\x06" + struct.pack("<q", START_TICKS) + b"\x03\x00"], self.client.step())
        self.client.send(self.client.channeled(version_request()))  # number 0: not this connection
        self.assertEqual([], self.client.step())
        self.assertEqual(1, len(self.events("ignored")))


class VersionCheck(ServerCase):
    def test_answer_codes_and_switches(self):
        self.client.connect()
        cases = [  # (knobs, version, ErrorCode, DisableAds)
            ({}, "1.2.0", 0, 0),
            ({"min_version": "1.3"}, "1.2.9", 1004, 0),
            ({"min_version": "1.2"}, "1.10", 0, 0),
            ({"disable_ads": True, "min_version": ""}, "1.2.0", 0, 1),
            ({"disable_ads": False, "code": 1002}, "1.2.0", 1002, 0),
        ]
        for knobs, version, code, disable_ads in cases:
            with self.subTest(knobs=knobs):
                self.set(**knobs)
                [(name, fields)] = read_answers(self.client.exchange(version_request(version)))
                self.assertEqual("ResponseCheckServerVersion_v62", name)
                self.assertEqual((code, disable_ads, START_TICKS),
                                 (fields["ErrorCode"], fields["DisableAds"], fields["ServerTimeTicks"]))
        requests = self.server.log.query(where={"type": "request"})
        self.assertEqual({"Version": "1.2.0", "OS": "Linux"}, requests[0]["fields"])
        self.assertEqual((1, 0, START_TICKS), (requests[0]["conn_id"], requests[0]["number"],
                                               requests[0]["connect_time"]))

    def test_request_is_acked_with_its_bit(self):
        self.client.connect()
        self.client.send(self.client.channeled(version_request(), sequence=9))
        self.client.send(self.client.channeled(version_request(), sequence=70))  # outside the window
        datagrams = self.client.step()
        self.assertEqual([b"\x02\x00\x00\x02" + bytes([0, 2, 0, 0, 0, 0, 0, 0, 0])], datagrams)
        self.assertEqual([], self.server.log.query(where={"type": "request"}))


class Nicknames(ServerCase):
    def ask(self, request):
        [(_, fields)] = read_answers(self.client.exchange(request))
        return fields

    def test_codes_of_the_nickname_and_list_requests(self):
        self.client.connect()
        created = self.ask(nickname_request("ace"))
        self.assertEqual((0, START_TICKS), (created["ErrorCode"], created["ServerTimeTicks"]))
        self.server.clock.advance(5000)
        cases = [  # (knobs, request, ErrorCode, ServerTimeTicks or None for now)
            ({}, nickname_request("ace"), 1002, None),
            ({"blocked": ["cs-9"]}, nickname_request("bee", CSID="cs-9"), 1003, None),
            ({"blocked": [], "blocked2": ["bee"]}, nickname_request("bee"), 1005, None),
            ({"blocked2": [], "code": 1004}, nickname_request("bee"), 1004, None),
            ({"code": None}, rank_list_request("nobody", START_TICKS), 1001, None),
            ({}, rank_list_request("ace", 599266080000000000), 1007, START_TICKS),
            ({"code": 1006}, rank_list_request("ace", START_TICKS), 1006, None),
            ({"code": None, "blocked": ["ace"]}, rank_list_request("ace", START_TICKS), 1003, None),
            ({"blocked": []}, rank_list_request("ace", START_TICKS), 0, None),
        ]
        now = START_TICKS + 5000 * 10_000
        for knobs, request, code, ticks in cases:
            with self.subTest(knobs=knobs, code=code):
                self.set(**knobs)
                fields = self.ask(request)
                self.assertEqual((code, ticks or now), (fields["ErrorCode"], fields["ServerTimeTicks"]))
                if "world" in fields and code != 0:
                    self.assertEqual([], fields["world"]["rows"])
        self.assertEqual(["ace"], [p["nickname"] for p in self.server.records.players()])

    def test_rank_list_rows_my_rank_and_next_change(self):
        self.set(rows=20, next_change_seconds=120)
        self.server.records.add_player("ace", START_TICKS, 7, 30, 80)
        self.client.connect()
        self.client.send(self.client.channeled(rank_list_request("ace", START_TICKS, HighStage=37,
                                                                 HighStar=99)))
        datagrams = self.client.step()
        fragments = [d for d in datagrams if d[0] & 0x1F == 1]
        self.assertGreater(len(fragments), 1)
        for index, datagram in enumerate(fragments):
            self.assertLessEqual(len(datagram), 508)
            self.assertEqual(0x81, datagram[0])
            self.assertEqual((index, 2, 0, index, len(fragments)), struct.unpack_from("<HBHHH", datagram, 1))
        self.assertTrue(all(len(d) == 508 for d in fragments[:-1]))
        [(_, answer)] = read_answers(reassemble(fragments))
        world, country = answer["world"], answer["country"]
        self.assertEqual(20, len(world["rows"]))
        self.assertEqual({"Rank": 3, "Stage": 37, "Star": 99, "Flag": 7, "NickName": "ace"},
                         json.loads(world["rows"][2]))
        self.assertEqual(json.loads(world["rows"][2]), world["MyRank"])
        self.assertEqual(3, country["MyRank"]["Rank"])
        self.assertTrue(all(json.loads(row)["Flag"] == 7 for row in country["rows"]))
        self.assertEqual(START_TICKS + 120 * TICKS_PER_SECOND, world["NextChangeTime"])
        self.assertEqual(37, self.server.records.player("ace")["stage"])

    def test_forced_my_rank_and_raw_rows(self):
        self.set(my_rank=-1, rows=0, bots=0, raw_rows=["", '{"rank":4}'])
        self.server.records.add_player("ace", START_TICKS, 7, 30, 80)
        self.client.connect()
        [(_, answer)] = read_answers(self.client.exchange(rank_list_request("ace", START_TICKS)))
        self.assertEqual(["", '{"rank":4}'], answer["world"]["rows"])
        self.assertEqual([], answer["country"]["rows"])
        self.assertEqual((-1, -1), (answer["world"]["MyRank"]["Rank"], answer["country"]["MyRank"]["Rank"]))

    def test_reports_are_stored_whether_answered_or_not(self):
        self.server.records.add_player("ace", START_TICKS, 7, 30, 80)
        self.client.connect()
        [(name, answer)] = read_answers(self.client.exchange(report_request("ace", START_TICKS, HighStage=31)))
        self.assertEqual(("ResponseReflashRankData_v62", 0), (name, answer["ErrorCode"]))
        self.set(answer="never")
        self.assertIsNone(self.client.exchange(report_request("ace", START_TICKS, HighStage=32,
                                                              PlayTime="1234,5")))
        reports = self.server.records.reports()
        self.assertEqual([(31, 12.5), (32, 1234.5)], [(r["stage"], r["play_seconds"]) for r in reports])
        self.assertEqual(32, self.server.records.player("ace")["stage"])


class ReliableChannel(ServerCase):
    def test_client_packets_are_delivered_in_order_once(self):
        self.client.connect()
        self.client.send(self.client.channeled(version_request("2.0"), sequence=1))
        self.client.send(self.client.channeled(version_request("1.0"), sequence=0))
        self.client.send(self.client.channeled(version_request("1.0"), sequence=0))
        datagrams = self.client.step()
        acks = [d for d in datagrams if d[0] == 2]
        self.assertEqual(3, len(acks))
        self.assertEqual(bytes([2, 0, 0, 0, 0, 0, 0, 0, 0]), acks[0][4:])   # seq 1 alone
        self.assertEqual(bytes([3, 0, 0, 0, 0, 0, 0, 0, 0]), acks[1][4:])   # then 0 too
        self.assertEqual(acks[1], acks[2])                                   # the duplicate re-acked
        versions = [r["fields"]["Version"] for r in self.server.log.query(where={"type": "request"})]
        self.assertEqual(["1.0", "2.0"], versions)

    def test_client_fragments_are_joined_in_part_order(self):
        self.client.connect()
        request = nickname_request("fragmented")
        pieces = [request[:20], request[20:40], request[40:]]
        self.client.send(self.client.channeled(pieces[2], sequence=2, fragment=(5, 2, 3)))
        self.client.send(self.client.channeled(pieces[0], sequence=0, fragment=(5, 0, 3)))
        self.client.send(self.client.channeled(b"junk", sequence=3, fragment=(5, 3, 3)))  # part >= total
        self.client.step()
        self.assertEqual([], self.server.log.query(where={"type": "request"}))
        self.client.send(self.client.channeled(pieces[1], sequence=1, fragment=(5, 1, 3)))
        self.client.step()
        [request_entry] = self.server.log.query(where={"type": "request"})
        self.assertEqual("fragmented", request_entry["fields"]["NickName"])
        self.assertEqual(1, len(self.events("fragment_dropped")))

    def test_sequence_wraps_after_32767(self):
        self.client.connect()
        connection = self.server.connections[0]
        connection.deliver_next = connection.ack_start = 32766
        for sequence in (32767, 0, 32766):
            self.client.send(self.client.channeled(version_request(), sequence=sequence))
        datagrams = self.client.step()
        self.assertEqual(3, len(self.server.log.query(where={"type": "request"})))
        window_start, _ = struct.unpack_from("<HB", [d for d in datagrams if d[0] == 2][-1], 1)
        self.assertEqual(32766, window_start)

    def test_unacked_answers_are_resent_with_the_same_bytes(self):
        self.set(resend_ms=100)
        self.client.connect()
        self.client.send(self.client.channeled(version_request()))
        answer = [d for d in self.client.step() if d[0] == 1]
        self.assertEqual([], self.client.step(99))
        self.assertEqual(answer, self.client.step(1))
        self.client.send(self.client.ack(0, [0]))
        self.assertEqual([], self.client.step(500))

    def test_withheld_acks_per_request_kind(self):
        self.set(requests={"version": {"withhold_acks": True}})
        self.client.connect()
        self.client.send(self.client.channeled(version_request()))
        self.assertEqual([1], [d[0] for d in self.client.step()])
        self.client.send(self.client.channeled(rank_list_request("x", 0)))
        self.assertIn(2, [d[0] for d in self.client.step()])
        self.assertEqual(1, len(self.events("ack_withheld")))


class Impairments(ServerCase):
    def run_lossy_exchange(self):
        self.server.command({"cmd": "reset"})
        self.set(seed=7, drop=0.4, duplicate=0.4, reorder=0.4, rows=20)
        self.server.records.add_player("ace", START_TICKS, 7, 30, 80)
        self.client.connect_time += 1
        self.client.sequence = 0
        self.client.send(connect_request(self.client.connect_time, 6000))
        for _ in range(3):
            self.client.step(60)
        self.client.send(self.client.channeled(rank_list_request("ace", START_TICKS)))
        for _ in range(3):
            self.client.step(60)
        return [(e["kind"], e["fate"], e.get("sequence")) for e in
                self.server.log.query(where={"type": "datagram", "dir": "out"})]

    def test_the_same_seed_gives_the_same_fates(self):
        first = self.run_lossy_exchange()
        self.assertEqual(first, self.run_lossy_exchange())
        fates = {fate for _, fate, _ in first}
        self.assertTrue({"dropped", "duplicate", "reordered", "resent"} <= fates, fates)

    def test_merged_datagrams_hold_whole_packets(self):
        self.client.connect()
        self.set(merge=True, merge_overrun=True)
        self.client.send(self.client.channeled(version_request()))
        [datagram] = self.client.step()
        self.assertEqual(12, datagram[0])
        inner, at = [], 1
        while at + 2 <= len(datagram):
            (length,) = struct.unpack_from("<H", datagram, at)
            if at + 2 + length > len(datagram):
                break
            inner.append(datagram[at + 2:at + 2 + length])
            at += 2 + length
        self.assertEqual([2, 1], [packet[0] for packet in inner])
        self.assertEqual(13, len(inner[0]))
        self.assertEqual(datagram[at:], b"\xff\xff\x01\x00")

    def test_one_payload_with_an_unknown_id_between_answers(self):
        self.set(requests={"version": {"payload": ["answer", "unknown", "ranklist"]}})
        self.client.connect()
        payload = self.client.exchange(version_request())
        reader = AnswerReader(payload)
        self.assertEqual("ResponseCheckServerVersion_v62", reader.message()[0])
        self.assertIsNone(reader.message()[0])
        reader.take("<i")
        self.assertEqual("ResponseRankListData_v62", reader.message()[0])
        self.assertEqual(len(payload), reader.at)

    def test_incoming_loss_is_seeded_too(self):
        self.set(drop_in=1.0)
        self.client.send(connect_request(START_TICKS, 6000))
        self.assertEqual([], self.client.step())
        self.assertEqual(1, self.server.stats["dropped_in"])


class Lifecycle(ServerCase):
    def test_ping_pong(self):
        self.client.connect()
        self.client.send(b"\x03\x34\x12")
        [pong] = self.client.step()
        self.assertEqual((11, 4, 0x1234, START_TICKS), (len(pong), pong[0], *struct.unpack_from("<Hq", pong, 1)))

    def test_server_disconnect_and_peer_not_found(self):
        self.client.connect()
        self.server.command({"cmd": "disconnect"})
        self.assertEqual([b"\x07" + struct.pack("<q", START_TICKS)], self.client.receive(1))
        self.client.send(b"\x0d")
        self.client.step()
        self.assertEqual(1, len(self.events("shutdown_ok")))

        self.client.connect_time += 1
        self.client.connect()
        self.server.command({"cmd": "peer_not_found"})
        self.assertEqual([b"\x0e"], self.client.receive(1))
        self.client.send(b"\x0e\x00" + struct.pack("<q", self.client.connect_time))
        self.assertEqual([b"\x0e\x01" + struct.pack("<q", self.client.connect_time)], self.client.step())

    def test_answer_after_the_client_left(self):
        self.set(answer="after_leave")
        self.client.connect()
        self.client.send(self.client.channeled(version_request()))
        self.assertEqual([2], [d[0] for d in self.client.step()])
        self.client.send(b"\x07" + struct.pack("<q", START_TICKS))
        shutdown, answer = self.client.step()
        self.assertEqual(b"\x0d", shutdown)
        self.assertEqual("ResponseCheckServerVersion_v62", read_answers(answer[4:])[0][0])
        [left] = self.events("client_disconnect")
        self.assertEqual((9, 1, START_TICKS), (left["size"], left["conn_id"], left["connect_time"]))
        self.assertEqual([], self.client.step(1000))  # nothing is resent to a client that left

    def test_delayed_and_withheld_answers(self):
        self.set(delay_ms=100)
        self.client.connect()
        self.client.send(self.client.channeled(version_request()))
        self.assertEqual([2], [d[0] for d in self.client.step(0)])
        self.assertEqual([], [d[0] for d in self.client.step(99)])
        self.assertEqual([1], [d[0] for d in self.client.step(1)])
        self.client.send(self.client.ack(0, [0]))
        self.set(delay_ms=0, answer="never")
        self.client.send(self.client.channeled(version_request()))
        self.assertEqual([2], [d[0] for d in self.client.step(1000)])
        self.assertEqual(1, len(self.events("answer_withheld")))


class SubprocessControl(unittest.TestCase):
    def test_ready_line_control_commands_and_quit(self):
        with tempfile.TemporaryDirectory() as folder:
            db = os.path.join(folder, "records.sqlite")
            process = subprocess.Popen(
                [sys.executable, "-B", ranking_server.__file__, "--port", "0", "--control-port", "0",
                 "--manual-clock", "--start-ticks", str(START_TICKS), "--db", db],
                stdout=subprocess.PIPE, text=True)
            try:
                ready = json.loads(process.stdout.readline())
                self.assertEqual((True, True), (ready["ready"], ready["manual_clock"]))
                control = socket.create_connection(("127.0.0.1", ready["control_port"]))
                lines = control.makefile("r")

                def command(**request):
                    control.sendall((json.dumps(request) + "\n").encode())
                    return json.loads(lines.readline())

                self.assertFalse(command(cmd="set", knobs={"drop": 2})["ok"])
                self.assertFalse(command(cmd="set", knobs={"requests": {"version": {"seed": 1}}})["ok"])
                self.assertFalse(command(cmd="jump")["ok"])
                self.assertTrue(command(cmd="add_player", nickname="ace", flag=3, stage=9)["ok"])

                udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
                udp.connect(("127.0.0.1", ready["port"]))
                udp.send(connect_request(START_TICKS, ready["port"]))
                step = command(cmd="step", wait_received=1)
                self.assertEqual((1, 1), (step["received"], step["sent"]))
                self.assertEqual(11, len(udp.recv(100)))
                [entry] = command(cmd="log", where={"dir": "in", "kind": 5})["entries"]
                self.assertEqual((39, 1, START_TICKS), (entry["size"], entry["conn_id"], entry["connect_time"]))
                stats = command(cmd="stats")
                self.assertEqual(1, stats["counters"]["connections"])
                self.assertEqual(START_TICKS, stats["now_ticks"])
                self.assertTrue(command(cmd="quit")["ok"])
                self.assertEqual(0, process.wait(10))
                udp.close()
                control.close()
            finally:
                if process.poll() is None:
                    process.kill()
                process.stdout.close()
            records = ranking_server.RankingRecords(db)
            self.assertEqual("ace", records.player("ace")["nickname"])
            records.db.close()


if __name__ == "__main__":
    unittest.main()
