"""The ranking server's game: nicknames, progress and reports in SQLite, and the answer each
request gets."""

import json
import sqlite3

import ranking_wire as wire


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
