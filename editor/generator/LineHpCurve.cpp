#include "editor/generator/LineHpCurve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "editor/generator/GeneratorStage.h"
#include "editor/generator/ReachCells.h"

namespace {

// Growth ranges, in ten-thousandths, of lines 2 to 6, of the lines from 7 on that are not every
// third one, and of the third line from the end; every third line grows by a fixed factor.
constexpr int _firstline_hp1 = 200;
constexpr int _firstline_hp2 = 400;
constexpr float _3point_hp = 1.13f;
constexpr int _3point2_hp1 = 520;
constexpr int _3point2_hp2 = 720;
constexpr int _lastline_hp1 = 300;
constexpr int _lastline_hp2 = 400;
constexpr float kLastLinesGrowth = 1.01f;

// Hit points stay whole numbers from 1 up, however far a curve or a doubling runs.
int Saturated(double value) { return static_cast<int>(std::clamp(value, 1.0, static_cast<double>(INT32_MAX))); }

// Rounding up makes a line gain at least 1 at any factor above 1, until the int limit: 50 times
// 1.13 is 56.5 and becomes 57.
int Times(float factor, int previous) { return Saturated(std::ceil(factor * static_cast<float>(previous))); }
int GrownBy(int tenThousandths, int previous) {
    return Times(static_cast<float>(tenThousandths) * 0.0001f + 1.0f, previous);
}

// The first line's bands: ten values (3 % each for the lower five, 17 % for the upper five) up to
// stage 500, six even ones above.
constexpr std::array<int, 10> kTenBands = {300, 600, 900, 1200, 1500, 3200, 4900, 6600, 8300, 10000};
// The last threshold equals the end of the draw's range, so a draw below 10000 finds its band
// inside the loop.
constexpr std::array<int, 6> kSixBands = {1666, 3332, 4998, 6664, 8330, 10000};

// Thresholds must ascend, and each is the first draw beyond its band: with the ten bands, 1499
// gives index 4 and 1500 gives index 5.
template <std::size_t N>
int BandIndex(const std::array<int, N>& thresholds, int u) {
    for (std::size_t index = 0; index < N; ++index) {
        if (u < thresholds[index]) return static_cast<int>(index);
    }
    return static_cast<int>(N) - 1;
}

struct LineValues {
    int hp;
    int bonus;
};

// Relabels a whole line, hidden empty cells included. Plain bricks and triangles get their normal
// picture back first, which undoes the doubled look of an earlier run.
void WriteLine(EditorBoard& board, int line, LineValues values, const std::vector<CellPlace>& reach) {
    for (int column = 1; column <= board.Columns(); ++column) {
        EditorCell& cell = board.Cell(line, column);
        std::int64_t v = values.hp;
        cell.labelGreen = false;
        switch (cell.code) {
            case cell_code::kPlain: cell.picture = "brick_1"; break;
            case cell_code::kPlainDoubled:
                cell.labelGreen = true;
                v = 2 * v;
                break;
            case cell_code::kTriangle: cell.picture = "brick_5_1"; break;
            case cell_code::kTurn:
            case cell_code::kTurnClose:
            case cell_code::kTurnFixed: v = v / 2; break;
            case cell_code::kTurnFixedClose:
                cell.labelGreen = true;
                // Halving before doubling drops the odd point: 57 becomes 56, twice the 28 that an
                // ordinary turning cell gets.
                v = v / 2 * 2;
                break;
            case cell_code::kBonus:
                cell.picture = "brick_2";
                v = values.bonus;
                break;
            default: break;
        }
        const bool struck = std::find(reach.begin(), reach.end(), CellPlace{line, column}) != reach.end();
        // Bombs and bonus bricks keep their value even in reach. A kPlainDoubled cell in reach is
        // doubled a second time, to four times the line's value.
        if (struck && cell.code != cell_code::kBomb && cell.code != cell_code::kBonus) {
            v = 2 * v;
            cell.labelGreen = true;
            if (cell.picture == "brick_1") cell.picture = "brick_8";
            if (cell.picture == "brick_5_1") cell.picture = "brick_8_1";
        }
        // Four times the largest int still fits the 64-bit value, so the limit is applied once,
        // here.
        cell.label = std::to_string(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
    }
}

}  // namespace

// With a start value of 5, a bonus of 5 stays at 5 on a draw of 9800 and rises to 6 on one of
// 9000.
int DriftBonusHp(int bonus, int u, int startHpBonus) {
    if (u >= 9701) return std::max(bonus - 1, startHpBonus);
    if (u >= 8801) return bonus == INT32_MAX ? bonus : bonus + 1;
    return bonus;
}

// One draw picks the offset within the band: stage 250 starts from 60, and a draw of 3200 gives
// index 6, so 66.
int GetFirstHP(EditorRandom& random, int stagenum) {
    const int u = random.R(0, 10000);
    if (stagenum > 650) return 98 + BandIndex(kSixBands, u);
    if (stagenum > 500) return 90 + BandIndex(kSixBands, u);
    const int base = stagenum > 400 ? 80 : stagenum > 300 ? 70 : stagenum > 200 ? 60 : 50;
    return base + BandIndex(kTenBands, u);
}

void SetBlockHP(EditorSession& session, const MapXML_Schema& row, bool reachDoubling) {
    EditorRandom* random = GeneratorRandom(session);
    if (!random || !RowFitsBoard(session, row)) return;
    EditorBoard& board = session.board;
    const int N = row.LineCount;
    // Reach is settled once for the whole stage, before any label is written. Without doubling the
    // list is empty and no cell counts as struck.
    const std::vector<CellPlace> reach = reachDoubling ? BlockHP_LineData_Bomb(board, N, *random)
                                                       : std::vector<CellPlace>{};
    // The plateau, taken from line 12, creeps up by 1 or 2 a line; lines 15, 18, 21, ... drop back
    // to it so that long stages breathe.
    const int plateauThreshold = reachDoubling ? 6999 : 7999;
    int bonus = row.StartHpBonus;
    int plateau = 0;
    int hp = 0;
    int cap = 0;  // only the third line from the end is held below it
    for (int k = 0; k < N; ++k) {
        // Drawn on the first line too, where it goes unused; skipping it there would shift the
        // later draws.
        const int u = random->R(0, 10000);
        if (k == 0) {
            hp = GetFirstHP(*random, row.Stage);
            cap = Saturated(3.0 * hp);
        } else {
            bonus = DriftBonusHp(bonus, u, row.StartHpBonus);
        }
        if (plateau > 0) plateau = Saturated(plateau + (random->R(0, 10000) > plateauThreshold ? 2.0 : 1.0));
        if (k >= 1) {
            // The rules for the last lines restart from this value, so they replace the ordinary
            // growth rather than add to it.
            const int previous = hp;
            if (k <= 5) {
                hp = GrownBy(random->R(_firstline_hp1, _firstline_hp2), previous);
            } else if (k % 3 == 0) {
                hp = Times(_3point_hp, previous);
            } else {
                hp = GrownBy(random->R(_3point2_hp1, _3point2_hp2), previous);
                if (k >= 14 && k % 3 == 2 && k < N - 3) hp = plateau;
            }
            if (k >= 6) {
                if (k == N - 3) {
                    hp = GrownBy(random->R(_lastline_hp1, _lastline_hp2), previous);
                    // With a first line of 52 the cap is 156; a result above it is replaced by 1 %
                    // growth over the line before.
                    if (hp > cap) hp = Times(kLastLinesGrowth, previous);
                }
                if (k >= N - 2) hp = Times(kLastLinesGrowth, previous);
            }
        }
        WriteLine(board, k + 1, {hp, bonus}, reach);
        if (plateau == 0 && k == 11) plateau = hp;
    }
}
