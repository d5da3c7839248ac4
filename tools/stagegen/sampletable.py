#!/usr/bin/env python3
"""Writes the generator's sample table for stages 101..12000 (assets/maptoolxml/map_9.xml).

    tools/stagegen/sampletable.py [--out FILE]

One row per stage with every element the generator reads. The numbers follow a difficulty curve
that rises with the stage and breathes: within every ten stages the difficulty climbs to a hard
stage (the ones ending in 9) and the next stages ease off. Odd stages are made for the 9-column
board and even ones for the 11-column board, so each row counts the cells of its own width.

Rules every row keeps, so that the generator never runs out of cells:
- LineCount 12..34 (the editor's board has 60 lines) and Total = width x LineCount, so that the
  fixed blocks, which the generator puts on the three bottom lines only, can appear. The stage
  batch then clears the moving bricks off the bottom lines (3 on 9 columns, 4 on 11), so that the
  first volleys have room before the bricks come down.
- Total = Default + DefaultFix + TriangleFix + empty cells, and the later passes (Triangle,
  BrickItem, Item, DefaultHpBonus) together take at most the empty cells.
- DefaultFix + TriangleFix small (fixed blocks stand on the visible bottom lines only).
- StartHpBonus >= 1, no negative value.
The output is deterministic: rerun after changing the curve and commit the table.
"""

import argparse
import math
import pathlib

FIRST, LAST = 101, 12000
# The share of the cells filled: FILL_BASE + FILL_RISE x difficulty, thinned where the first line's
# hit points stand above PRESSURE_EASE times the volley.
FILL_BASE, FILL_RISE = 0.22, 0.30
PRESSURE_EASE = 0.8
# Difficulty added within each ten stages (stage % 10): a climb to the hard stage 9, then ease.
BREATH = [-0.10, -0.06, -0.03, 0.0, 0.02, 0.04, 0.06, 0.08, 0.10, 0.14]


def difficulty(stage):
    """0..1: a slow rise over the whole range, a faster one over the first thousand stages."""
    progress = (stage - FIRST) / (LAST - FIRST)
    early = 1 - math.exp(-(stage - FIRST) / 900)
    base = 0.15 + 0.35 * early + 0.35 * progress
    return min(0.95, max(0.05, base + BREATH[stage % 10]))


# The game's start balls of stage mode by stage (the last band holds for every later stage).
START_BALLS = ((40, 60), (180, 57), (200, 63), (400, 69), (600, 80), (880, 92), (1060, 103), (1240, 115),
               (1420, 120))
BALLS_AFTER_BANDS = 132


def start_balls(stage):
    for last, balls in START_BALLS:
        if stage <= last:
            return balls
    return BALLS_AFTER_BANDS


def hp_pressure(stage):
    """The first line's hit points against the volley (about 0.7..1.1): where the generator's
    bands outrun the ball count, the board is thinned to match."""
    return (first_line_hp(stage) + 4) / start_balls(stage)


def first_line_hp(stage):
    # The generator's own first-line bands, for the informational StartHp column.
    for last, hp in ((200, 50), (300, 60), (400, 70), (500, 80), (650, 90)):
        if stage <= last:
            return hp
    return 100


def row(stage):
    width = 9 if stage % 2 else 11
    d = difficulty(stage)
    line_count = 12 + round(d * 22)
    total = width * line_count
    # Denser boards as the difficulty rises; an 11-column line holds more cells, so a little less.
    filled = round(total * (FILL_BASE + FILL_RISE * d) * min(1.0, PRESSURE_EASE / hp_pressure(stage))
                   * (0.95 if width == 11 else 1.0))
    fixed = 0 if d < 0.3 else 1 + (stage % 3 == 0)
    default_fix = fixed // 2 + (fixed % 2)
    triangle_fix = fixed // 2
    default = filled - default_fix - triangle_fix
    empty = total - default - default_fix - triangle_fix
    triangle = round(empty * (0.10 + 0.12 * d))
    brick_item = round(empty * (0.02 + 0.03 * d))
    item = round(empty * (0.04 + 0.02 * d))
    bonus = round(empty * 0.02) if stage % 5 == 0 else 0
    assert triangle + brick_item + item + bonus <= empty
    return {
        "Stage": stage,
        "LineCount": line_count,
        "StartHp": first_line_hp(stage),
        "StartHpBonus": 2 + round(d * 10),
        "Blank": empty,
        "Default": default,
        "Triangle": triangle,
        "Item": item,
        "BrickItem": brick_item,
        "DefaultHpBonus": bonus,
        "DefaultFix": default_fix,
        "TriangleFix": triangle_fix,
        "Total": total,
    }


def table():
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<MapXML>"]
    for stage in range(FIRST, LAST + 1):
        cells = "".join(f"<{name}>{value}</{name}>" for name, value in row(stage).items())
        lines.append(f"  <Map>{cells}</Map>")
    lines.append("</MapXML>")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    default_out = pathlib.Path(__file__).resolve().parents[2] / "assets" / "maptoolxml" / "map_9.xml"
    parser.add_argument("--out", type=pathlib.Path, default=default_out)
    out = parser.parse_args().out
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(table(), encoding="utf-8")


if __name__ == "__main__":
    main()
