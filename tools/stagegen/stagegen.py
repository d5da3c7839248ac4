#!/usr/bin/env python3
"""Writes the first stages of stage mode and the ten hundred-ball maps into assets/.

    tools/stagegen/stagegen.py [--assets DIR]

Stages 1..100: odd stages on the 9-column board (assets/map_9/<n>), even ones on the 11-column
board (assets/map_11/<n>); the stage generator makes the stages from 101 on. Hundred-ball maps: assets/map_11/ball100_1 .. ball100_10. The output
is deterministic (one fixed seed per stage) and committed; rerun after changing the rules below.

Stage text: "[data]", the kind rows top row first, "[data]", the hit-point rows in the same order,
every value followed by "," and every line ended by CR LF, no byte-order mark. As the level editor
writes them: the bottom 8 rows (9 columns) or 10 rows (11 columns) are always written, a row above
them only when it holds a brick with hit points, so every generated upper row holds one.

Design rules the game relies on:
- Row 0 is the bottom visible row and the next line move takes it past the deadline, so the
  bottom rows start free of moving bricks and the player gets a few volleys before the first row.
- Fixed kinds (11..21, 23) never move and are never revealed from a hidden row: they stand only in
  the rows visible at the start (rows 0..6 on 9 columns, 0..7 on 11 columns).
- Every breakable brick has hit points; items and indestructible kinds carry 0.
- Kinds are introduced a few at a time, each new kind placed at least once on the stage that
  introduces it, so that by stage 40 every brick kind 1..25 and item code 101..105 has appeared.
"""

import argparse
import pathlib
import random

NONE, NORMAL = 0, 1
TRIANGLES = (2, 3, 4, 5)
H_BOMB, V_BOMB, S_BOMB, HV_BOMB = 6, 7, 8, 9
TURN = 10
NM_NORMAL, NM_TRIANGLES = 11, (12, 13, 14, 15)
ND_NORMAL, ND_TRIANGLES = 16, (17, 18, 19, 20)
TURN_NM, TURN_CLOSE, TURN_NM_CLOSE = 21, 22, 23
NORMAL_HP2, NORMAL_BONUS = 24, 25
PLUS, H_DAMAGE, V_DAMAGE, HV_DAMAGE, SPREAD = 101, 102, 103, 104, 105

# Left-right mirror of the oriented kinds: right-bottom <-> left-bottom, left-top <-> right-top.
MIRROR = {2: 3, 3: 2, 4: 5, 5: 4, 12: 13, 13: 12, 14: 15, 15: 14, 17: 18, 18: 17, 19: 20, 20: 19}

FIXED = set(range(11, 22)) | {23}
INDESTRUCTIBLE = set(range(16, 21))
ITEMS = {PLUS, H_DAMAGE, V_DAMAGE, HV_DAMAGE, SPREAD}

# Stage that introduces each group; the stage places every kind of its group at least once.
INTRODUCED = [
    (1, [NORMAL, PLUS]),
    (3, list(TRIANGLES)),
    (5, [H_BOMB, V_BOMB]),
    (7, [H_DAMAGE, V_DAMAGE]),
    (9, [S_BOMB, HV_BOMB]),
    (11, [NM_NORMAL, *NM_TRIANGLES]),
    (13, [HV_DAMAGE, SPREAD]),
    (15, [TURN, TURN_CLOSE]),
    (17, [ND_NORMAL, *ND_TRIANGLES]),
    (19, [TURN_NM, TURN_NM_CLOSE]),
    (21, [NORMAL_HP2, NORMAL_BONUS]),
]


def available(stage, kind):
    return any(first <= stage and kind in group for first, group in INTRODUCED)


def featured(stage):
    """The group a stage introduces, or that its 11-column twin (stage + 1) repeats."""
    for first, group in INTRODUCED:
        if stage in (first, first + 1):
            return group
    return []


class Board:
    def __init__(self, width, rows):
        self.width = width
        self.rows = rows
        self.kind = [[NONE] * width for _ in range(rows)]  # [row][column], row 0 at the bottom
        self.hp = [[0] * width for _ in range(rows)]

    def put(self, row, column, kind, hp, mirrored=True):
        hp = 0 if kind in ITEMS or kind in INDESTRUCTIBLE or kind == NONE else max(1, hp)
        self.kind[row][column] = kind
        self.hp[row][column] = hp
        other = self.width - 1 - column
        if mirrored and other != column:
            self.kind[row][other] = MIRROR.get(kind, kind)
            self.hp[row][other] = hp

    def row_has_brick(self, row):
        return any(k != NONE and k not in ITEMS and h > 0 for k, h in zip(self.kind[row], self.hp[row]))

    def text(self):
        kinds = ["".join(f"{k}," for k in self.kind[row]) for row in reversed(range(self.rows))]
        hps = ["".join(f"{h}," for h in self.hp[row]) for row in reversed(range(self.rows))]
        return "".join(line + "\r\n" for line in ["[data]", *kinds, "[data]", *hps])


def visible_rows(width):
    return 7 if width == 9 else 8


def base_rows(width):
    return 8 if width == 9 else 10


def hit_points(rng, base, row_factor, kind):
    scale = {H_BOMB: 0.6, V_BOMB: 0.6, S_BOMB: 0.5, HV_BOMB: 0.5, TURN: 0.8, TURN_CLOSE: 0.8,
             NORMAL_HP2: 2.0, NORMAL_BONUS: 1.5}.get(kind, 1.0)
    return max(1, round(base * row_factor * scale * rng.uniform(0.8, 1.2)))


def moving_kind(rng, stage, column, width):
    """A kind for one cell of the moving board, from the kinds the stage has reached."""
    choices = [(NORMAL, 60)]
    if available(stage, TRIANGLES[0]):
        edge = column in (0, width - 1)
        choices.append((rng.choice(TRIANGLES), 30 if edge else 10))
    if available(stage, H_BOMB):
        choices += [(H_BOMB, 3), (V_BOMB, 3)]
    if available(stage, S_BOMB):
        choices += [(S_BOMB, 2), (HV_BOMB, 2)]
    if available(stage, TURN):
        choices += [(TURN, 3), (TURN_CLOSE, 3)]
    if available(stage, NORMAL_HP2):
        choices += [(NORMAL_HP2, 2), (NORMAL_BONUS, 2)]
    kinds, weights = zip(*choices)
    return rng.choices(kinds, weights)[0]


def item_kind(rng, stage):
    choices = [(PLUS, 70)]
    if available(stage, H_DAMAGE):
        choices += [(H_DAMAGE, 8), (V_DAMAGE, 8)]
    if available(stage, HV_DAMAGE):
        choices += [(HV_DAMAGE, 6), (SPREAD, 6)]
    kinds, weights = zip(*choices)
    return rng.choices(kinds, weights)[0]


def fixed_kind(rng, stage):
    choices = [(NM_NORMAL, 5), (rng.choice(NM_TRIANGLES), 4)]
    if available(stage, ND_NORMAL):
        choices += [(ND_NORMAL, 2), (rng.choice(ND_TRIANGLES), 2)]
    if available(stage, TURN_NM):
        choices += [(TURN_NM, 2), (TURN_NM_CLOSE, 2)]
    kinds, weights = zip(*choices)
    return rng.choices(kinds, weights)[0]


# The first forty stages teach the kinds; from 41 to 100 the stages grow slowly towards the
# generator's first stages (about 14 to 30 lines, first-line hit points about 50).
TEACHING_STAGES = 40
# A designed stage has at most this many lines: the hard ones near the end stay within it.
MAX_DESIGNED_ROWS = 30


def stage_rows(stage, width):
    if stage <= TEACHING_STAGES:
        rows = round(8 + 22 * (stage - 1) / 39)
    else:
        rows = 24 + (stage - TEACHING_STAGES) // 10 + (stage % 10 == 9) * 2
    return max(min(rows, MAX_DESIGNED_ROWS), base_rows(width))


def base_hit_points(stage):
    if stage <= TEACHING_STAGES:
        return 3 + 0.9 * stage
    return 39 + 0.25 * (stage - TEACHING_STAGES)


def base_density(stage):
    if stage <= TEACHING_STAGES:
        return 0.35 + 0.25 * (stage - 1) / 39
    # After the teaching stages the board thins out again while the hit points climb towards the
    # generator's first stages, so that stage 41 is no harder than stage 40.
    return 0.40 + 0.08 * (stage - TEACHING_STAGES - 1) / 59


def first_brick_row(stage):
    """The lowest row that holds bricks: the rows below it give the first volleys free room."""
    if stage <= 10 or stage > TEACHING_STAGES:
        return 3
    return 2


def make_stage(stage):
    rng = random.Random(7000 + stage)
    width = 9 if stage % 2 else 11
    board = Board(width, stage_rows(stage, width))
    half = (width + 1) // 2
    first_row = first_brick_row(stage)
    base_hp = base_hit_points(stage)
    density = base_density(stage)

    for row in range(first_row, board.rows):
        row_factor = 1 + 0.045 * (row - first_row)
        # Every fourth row is a breather, every seventh a wall.
        row_density = density * (0.5 if row % 4 == 3 else 1.6 if row % 7 == 6 else 1.0)
        for column in range(half):
            if rng.random() < row_density:
                kind = moving_kind(rng, stage, column, width)
                board.put(row, column, kind, hit_points(rng, base_hp, row_factor, kind))
            elif rng.random() < 0.12:
                board.put(row, column, item_kind(rng, stage), 0)
        if not board.row_has_brick(row):
            column = rng.randrange(half)
            board.put(row, column, NORMAL, hit_points(rng, base_hp, row_factor, NORMAL))

    # Fixed blocks stand in the visible rows, off the bottom row, in mirrored pairs.
    if available(stage, NM_NORMAL):
        for _ in range(rng.randint(1, 2)):
            row = rng.randint(2, min(5, visible_rows(width) - 1))
            column = rng.randrange(half - 1)
            kind = fixed_kind(rng, stage)
            board.put(row, column, kind, hit_points(rng, base_hp, 1.0, kind))

    place_featured(rng, board, stage, first_row, base_hp)
    # An extra ball on the first row the volley reaches keeps the first turns generous.
    board.put(first_row - 1, half - 1, PLUS, 0)
    return board


def place_featured(rng, board, stage, first_row, base_hp):
    """Puts every kind the stage introduces on the board at least once, on free cells."""
    present = {k for row in board.kind for k in row}
    for kind in featured(stage):
        if kind in present:
            continue
        if kind in FIXED:
            rows = range(2, min(6, visible_rows(board.width)))
        else:
            rows = range(first_row, min(board.rows, first_row + 5))
        cells = [(r, c) for r in rows for c in range(board.width) if board.kind[r][c] == NONE]
        row, column = rng.choice(cells)
        board.put(row, column, kind, hit_points(rng, base_hp, 1.0, kind), mirrored=False)
        present.add(kind)


# The hundred-ball maps: one volley of 100 balls on the 11-column board; nothing moves, so only the
# 8 visible rows hold pieces. Each map has its own figure.
def figure(index, row, column):
    center = abs(column - 5)
    shapes = {
        1: True,
        2: (row + column) % 2 == 0,
        3: center + abs(row - 3.5) <= 5,
        4: row % 2 == 0,
        5: column % 3 != 1,
        6: center <= row - 1,
        7: center <= 7 - row,
        8: row in (0, 7) or column in (0, 10) or (2 <= row <= 5 and 3 <= column <= 7),
        9: abs(center - abs(row - 3.5) * 1.3) < 1.6,
        10: (row * 7 + center * 3) % 5 != 0,
    }
    return shapes[index]


def make_hundred_ball_map(index):
    rng = random.Random(9100 + index)
    board = Board(11, base_rows(11))
    base_hp = 4 + 2 * index
    for row in range(8):
        for column in range(6):
            if not figure(index, row, column):
                if rng.random() < 0.15:
                    board.put(row, column, rng.choice([H_DAMAGE, V_DAMAGE, HV_DAMAGE, SPREAD]), 0)
                continue
            roll = rng.random()
            if roll < 0.10:
                kind = rng.choice([H_BOMB, V_BOMB, S_BOMB, HV_BOMB])
            elif roll < 0.25:
                kind = rng.choice(TRIANGLES)
            elif roll < 0.30:
                kind = rng.choice([TURN, TURN_CLOSE])
            else:
                kind = NORMAL
            board.put(row, column, kind, hit_points(rng, base_hp, 1 + 0.08 * row, kind))
    return board


def write(path, board):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(board.text().encode("utf-8"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    default_assets = pathlib.Path(__file__).resolve().parents[2] / "assets"
    parser.add_argument("--assets", type=pathlib.Path, default=default_assets)
    assets = parser.parse_args().assets
    for stage in range(1, 101):
        folder = "map_9" if stage % 2 else "map_11"
        write(assets / folder / str(stage), make_stage(stage))
    for index in range(1, 11):
        write(assets / "map_11" / f"ball100_{index}", make_hundred_ball_map(index))


if __name__ == "__main__":
    main()
