/*
 * Decides whether two bricks touched by one circle cast act as one face, from their bounds, their
 * shapes and the ball centres at both contacts. CheckDistance_New gathers these from the hits and
 * the record, lets Decide judge them and writes the verdict back. Decide takes the corner of brick
 * 1 nearest the first centre, looks up the table cell for that corner and the two shapes, finds
 * the entry whose neighbour position fits, and runs its distance and quadrant tests. The text
 * table is parsed into cells on first use and only read after that. The record must hold its
 * bricks beforehand, and its diagonal flags must start cleared.
 */
#include "ball/flight/ContactMerging.h"

#include <cmath>
#include <string_view>

#include "ball/flight/CombineCast.h"
#include "board/pieces/Brick.h"
#include "platform/physics2d/World.h"
#include "platform/log/Log.h"

namespace {

using Corner = ContactMerging::Corner;

// The merge table, cell by cell as the game's designers wrote it: [corner - 1][shape 1][shape 2].
// An entry "left: Y" means: when brick 2 is brick 1's left neighbour at the corner, the pair merges
// when test Y holds; "up-left: 3 & B4 -> DL" adds the quadrant test B4 and marks a diagonal pair
// along a line; "none": never merged.
constexpr std::string_view kTable[4][5][5] = {
    {   // TL
        {"left: Y; above: X", "above: X; up-left: 3 & B4 -> D", "left: Y; above: X", "left: Y; up-left: 3 & B2 -> D", "left: Y; above: X"},
        {"left: Y; above: X; up-left: 3 & B4 -> DL", "above: X; up-left: 3 & B4 -> DL", "left: Y; above: X", "left: Y; up-left: 4 -> D", "left: Y; above: X; up-left: 3 & B4 -> DL"},
        {"left: Y; above: X", "above: X; up-left: 3 & B4 -> D", "left: Y; above: X", "left: Y; up-left: 3 & B2 -> D", "left: Y; above: X"},
        {"left: Y; above: X; up-left: 4 & B2 -> D", "above: X; up-left: 4 -> D", "left: Y; above: X", "left: Y; up-left: 3 & B2 -> DL", "left: Y; above: X; up-left: 4 & B2 -> D"},
        {"none", "none", "none", "none", "none"},
    },
    {   // BL
        {"left: Y; below: X", "left: Y; below: X", "below: X; down-left: 3 & B1 -> D", "left: Y; below: X", "left: Y; down-left: 3 & B3 -> D"},
        {"left: Y; below: X; down-left: 3 & B1 -> D", "left: Y; below: X", "below: X; down-left: 3 & B1 -> D", "left: Y; below: X", "left: Y; down-left: 3 & B3 -> D"},
        {"left: Y; below: X; down-left: 4 & B1 -> D", "left: Y; below: X", "below: X; down-left: 3 & B1 -> DL", "left: Y; below: X; down-left: 4 & B1 -> D", "left: Y; down-left: 4 & B3 -> D"},
        {"none", "none", "none", "none", "none"},
        {"left: Y; below: X; down-left: 4 & B3 -> D", "left: Y; below: X", "below: X; down-left: 4 -> D", "left: Y; below: X; down-left: 4 & B3 -> D", "left: Y; down-left: 3 & B3 -> DL"},
    },
    {   // TR
        {"right: Y; above: X", "right: Y; above: X", "right: Y; up-right: 3 & B1 -> D", "right: Y; above: X", "above: X; up-right: 3 & B3 -> D"},
        {"none", "none", "none", "none", "none"},
        {"right: Y; above: X; up-right: 4 & B1 -> D", "right: Y; above: X; up-right: 4 & B1 -> D", "right: Y; up-right: 3 & B1 -> DL", "right: Y; above: X", "above: X; up-right: 4 & B3 -> D"},
        {"right: Y; above: X", "right: Y; above: X", "right: Y; up-right: 3 & B1 -> D", "right: Y; above: X", "above: X; up-right: 3 & B3 -> D"},
        {"right: Y; above: X; up-right: 4 & B3 -> D", "right: Y; above: X; up-right: 4 & B3 -> D", "right: Y; up-right: 4 -> D", "right: Y; above: X", "above: X; up-right: 3 & B3 -> DL"},
    },
    {   // BR
        {"right: Y; below: X", "right: Y; down-right: 3 & B4 -> D", "right: Y; below: X", "below: X; down-right: 3 & B2 -> D", "right: Y; below: X"},
        {"right: Y; below: X; down-right: 4 & B4 -> D", "right: Y; down-right: 3 & B4 -> DL", "right: Y; below: X; down-right: 4 & B4 -> D", "below: X; down-right: 4 -> D", "right: Y; below: X"},
        {"none", "none", "none", "none", "none"},
        {"right: Y; below: X; down-right: 4 & B2 -> D", "right: Y; down-right: 4 -> D", "right: Y; below: X; down-right: 4 & B2 -> D", "below: X; down-right: 3 & B2 -> DL", "right: Y; below: X"},
        {"right: Y; below: X; down-right: 3 & B4 -> D", "right: Y; down-right: 3 & B4 -> D", "right: Y; below: X", "below: X; down-right: 3 & B2 -> D", "right: Y; below: X"},
    },
};

// Where brick 2 lies seen from the shared corner. Left and right need no separate values, because
// the corner already settles it: at TL a Side neighbour can only be on the left, at TR only on the
// right.
enum class Relation { Side, Vertical, Diagonal };
enum class Test { X, Y, Three, Four };

// One parsed rule of a cell. The diagonal marks take effect in Decide only when the tests pass, so
// they never describe a pair that stays unmerged.
struct Entry {
    Relation relation = Relation::Side;
    Test test = Test::X;
    int quadrant = 0;  // 0: no quadrant test
    bool diagonal = false;
    bool diagonalLine = false;
};

// Only the first count entries are valid. Three are enough, since a corner can be shared with one
// side, one vertical and one diagonal neighbour. A count of 0 means the pair never merges at this
// corner.
struct Cell {
    std::array<Entry, 3> entries{};
    int count = 0;
};

using ParsedTable = std::array<std::array<std::array<Cell, 5>, 5>, 4>;

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Takes the rule apart from its right end: first the mark after the arrow, then the quadrant after
// the ampersand, until only the test is left. "up-left: 3 & B4 -> DL" gives Diagonal, then
// diagonalLine with "3 & B4" left over, then quadrant 4, then Test::Three. Any word it does not
// know makes it return false.
bool ParseEntry(std::string_view text, Entry& entry) {
    std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    std::string_view where = Trim(text.substr(0, colon));
    std::string_view rule = Trim(text.substr(colon + 1));
    if (where == "left" || where == "right") {
        entry.relation = Relation::Side;
    } else if (where == "above" || where == "below") {
        entry.relation = Relation::Vertical;
    } else if (where.find('-') != std::string_view::npos) {
        // Any other word with a hyphen counts as a diagonal; the words before it are not checked,
        // as the corner fixes the direction.
        entry.relation = Relation::Diagonal;
    } else {
        return false;
    }
    std::size_t arrow = rule.find("->");
    if (arrow != std::string_view::npos) {
        std::string_view mark = Trim(rule.substr(arrow + 2));
        entry.diagonal = true;
        entry.diagonalLine = mark == "DL";
        if (mark != "D" && mark != "DL") return false;
        rule = Trim(rule.substr(0, arrow));
    }
    std::size_t ampersand = rule.find('&');
    if (ampersand != std::string_view::npos) {
        std::string_view quadrant = Trim(rule.substr(ampersand + 1));
        if (quadrant.size() != 2 || quadrant[0] != 'B' || quadrant[1] < '1' || quadrant[1] > '4') return false;
        entry.quadrant = quadrant[1] - '0';
        rule = Trim(rule.substr(0, ampersand));
    }
    if (rule == "X") {
        entry.test = Test::X;
    } else if (rule == "Y") {
        entry.test = Test::Y;
    } else if (rule == "3") {
        entry.test = Test::Three;
    } else if (rule == "4") {
        entry.test = Test::Four;
    } else {
        return false;
    }
    return true;
}

ParsedTable ParseTable() {
    ParsedTable parsed{};
    for (int corner = 0; corner < 4; ++corner) {
        for (int shape1 = 0; shape1 < 5; ++shape1) {
            for (int shape2 = 0; shape2 < 5; ++shape2) {
                std::string_view text = kTable[corner][shape1][shape2];
                Cell& cell = parsed[corner][shape1][shape2];
                // The cell keeps its count of 0, so Decide's loop does not run and the verdict
                // stays unmerged.
                if (text == "none") continue;
                while (!text.empty() && cell.count < 3) {
                    std::size_t end = text.find(';');
                    std::string_view part = text.substr(0, end);
                    if (!ParseEntry(part, cell.entries[cell.count])) {
                        logging::Error("ContactMerging: unreadable merge entry {0}", std::string(part));
                    } else {
                        // Advances only after a successful parse, so a rejected entry is logged
                        // and not counted.
                        ++cell.count;
                    }
                    // With no semicolon left the text becomes empty, which ends the loop;
                    // otherwise the next part starts just behind the semicolon.
                    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
                }
            }
        }
    }
    return parsed;
}

const ParsedTable& Table() {
    // A function-local static is built once, on the first call, even when several threads arrive
    // together.
    static const ParsedTable table = ParseTable();
    return table;
}

// The corner of brick 2 that sits on brick 1's corner in each relation.
Corner Brick2CornerFor(Corner corner, Relation relation) {
    // Mirrors the corner across the edge the bricks share. For TL, a left neighbour touches it
    // with its TR, one above with its BL, and one up-left with its BR.
    switch (corner) {
        case Corner::TL:
            return relation == Relation::Side ? Corner::TR : relation == Relation::Vertical ? Corner::BL : Corner::BR;
        case Corner::BL:
            return relation == Relation::Side ? Corner::BR : relation == Relation::Vertical ? Corner::TL : Corner::TR;
        case Corner::TR:
            return relation == Relation::Side ? Corner::TL : relation == Relation::Vertical ? Corner::BR : Corner::BL;
        case Corner::BR:
        default:
            return relation == Relation::Side ? Corner::BL : relation == Relation::Vertical ? Corner::TR : Corner::TL;
    }
}

// The limit is on the squared length, so the corners may lie up to about 0.00001 units apart.
// Bricks with a wider gap between them do not count as neighbours and never merge.
bool Coincide(engine::Vec2 a, engine::Vec2 b) { return (a - b).SqrLength() < 1e-10f; }

// Both ball centres must pass the same test. Only absolute distances from the corner are handed
// on, so the side on which a centre lies is lost here; rules that depend on it add a quadrant
// test.
bool BothPoints(engine::Vec2 t, engine::Vec2 p1, engine::Vec2 p2, bool (*test)(float dx, float dy, float limit, float offset),
                float limit, float offset) {
    return test(std::fabs(t.x - p1.x), std::fabs(t.y - p1.y), limit, offset) &&
           test(std::fabs(t.x - p2.x), std::fabs(t.y - p2.y), limit, offset);
}

}  // namespace

// Sorts in place by ascending distance. Only a strictly greater distance is swapped, so among
// equal smallest distances the pair that came first ends up in front.
void ContactMerging::Sort(std::span<sort_dis_ball_to_block> pairs) {
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        for (std::size_t j = i + 1; j < pairs.size(); ++j) {
            if (pairs[i].m_distance > pairs[j].m_distance) std::swap(pairs[i], pairs[j]);
        }
    }
}

// Test X: each centre lies more than n0_3_1 sideways from the corner, while dx + dy stays below
// n0_2. With an offset of 0.01 and a limit of 0.05, a centre at dx 0.02, dy 0.01 passes (sum
// 0.03); one at dx 0.005 fails, being almost straight above or below the corner.
bool ContactMerging::CheckGroup_Point_XY_1(engine::Vec2 target, engine::Vec2 p1, engine::Vec2 p2, const Tolerances& t) {
    return BothPoints(
        target, p1, p2, [](float dx, float dy, float limit, float offset) { return dx > offset && dx + dy < limit; },
        t.n0_2, t.n0_3_1);
}

// Test Y: the same limit as test X, but the offset is asked of the vertical distance, as suits two
// bricks side by side.
bool ContactMerging::CheckGroup_Point_XY_2(engine::Vec2 target, engine::Vec2 p1, engine::Vec2 p2, const Tolerances& t) {
    return BothPoints(
        target, p1, p2, [](float dx, float dy, float limit, float offset) { return dy > offset && dx + dy < limit; },
        t.n0_2, t.n0_3_1);
}

// Test 3, for diagonal pairs: both distances must exceed the offset, so a centre level with the
// corner or straight above or below it fails. The sum is held below n0_3.
bool ContactMerging::CheckGroup_Point_XY2(engine::Vec2 target, engine::Vec2 p1, engine::Vec2 p2, const Tolerances& t) {
    return BothPoints(
        target, p1, p2,
        [](float dx, float dy, float limit, float offset) { return dx > offset && dy > offset && dx + dy < limit; },
        t.n0_3, t.n0_3_1);
}

// Test 4: the same conditions as test 3 with n0_4 as the limit on the sum.
bool ContactMerging::CheckGroup_Point_XY3(engine::Vec2 target, engine::Vec2 p1, engine::Vec2 p2, const Tolerances& t) {
    return BothPoints(
        target, p1, p2,
        [](float dx, float dy, float limit, float offset) { return dx > offset && dy > offset && dx + dy < limit; },
        t.n0_4, t.n0_3_1);
}

// False only when both centres lie in the named quadrant around s: 1 upper left, 2 upper right, 3
// lower right, 4 lower left. With s at (0, 0) and quadrant 4, centres (-0.02, -0.01) and (-0.01,
// -0.02) give false and forbid the merge; moving one of them to (0.02, 0.01) gives true. A centre
// exactly on an axis is in no quadrant, and an unknown check_dir always gives true.
bool ContactMerging::CheckIsBallBackGround(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 s, int check_dir) {
    auto inside = [&](engine::Vec2 p) {
        switch (check_dir) {
            case 1: return p.x < s.x && p.y > s.y;
            case 2: return p.x > s.x && p.y > s.y;
            case 3: return p.x > s.x && p.y < s.y;
            case 4: return p.x < s.x && p.y < s.y;
            default: return false;
        }
    };
    return !(inside(p1) && inside(p2));
}

engine::Vec2 ContactMerging::CornerOf(const physics2d::Aabb& bounds, Corner corner) {
    switch (corner) {
        case TL: return {bounds.min.x, bounds.max.y};
        case BL: return {bounds.min.x, bounds.min.y};
        case TR: return {bounds.max.x, bounds.max.y};
        case BR:
        default: return {bounds.max.x, bounds.min.y};
    }
}

// Squared distances are enough for finding the smallest. When the point is equally far from two
// corners, the one with the lower number wins, which also decides the part of the table that is
// read.
ContactMerging::Corner ContactMerging::NearestCorner(const physics2d::Aabb& bounds, engine::Vec2 point) {
    std::array<sort_dis_ball_to_block, 4> pairs;
    for (int index = 1; index <= 4; ++index) {
        pairs[index - 1] = {index, (CornerOf(bounds, static_cast<Corner>(index)) - point).SqrLength()};
    }
    Sort(pairs);
    return static_cast<Corner>(pairs[0].m_index);
}

ContactMerging::Verdict ContactMerging::Decide(const Input& input, const Tolerances& tolerances) {
    Verdict verdict;
    verdict.nearest = NearestCorner(input.bounds1, input.c1);
    // The shapes index the 5 by 5 table directly, so values outside 0 to 4 must leave here. The
    // verdict then carries the nearest corner but no merge.
    if (input.shape1 < 0 || input.shape1 > 4 || input.shape2 < 0 || input.shape2 > 4) return verdict;
    engine::Vec2 q = CornerOf(input.bounds1, verdict.nearest);
    const Cell& cell = Table()[verdict.nearest - 1][input.shape1][input.shape2];
    for (int k = 0; k < cell.count; ++k) {
        const Entry& entry = cell.entries[k];
        // An entry applies only if brick 2 really has its matching corner on q; otherwise the next
        // relation is tried. If none fits, the bricks do not share this corner and stay separate.
        if (!Coincide(CornerOf(input.bounds2, Brick2CornerFor(verdict.nearest, entry.relation)), q)) continue;
        bool passes = false;
        switch (entry.test) {
            case Test::X: passes = CheckGroup_Point_XY_1(q, input.c1, input.c2, tolerances); break;
            case Test::Y: passes = CheckGroup_Point_XY_2(q, input.c1, input.c2, tolerances); break;
            case Test::Three: passes = CheckGroup_Point_XY2(q, input.c1, input.c2, tolerances); break;
            case Test::Four: passes = CheckGroup_Point_XY3(q, input.c1, input.c2, tolerances); break;
        }
        // The quadrant test can only withdraw a pass, never grant one. It is used with diagonal
        // pairs, where it names one of the two quadrants that neither brick's bounds cover.
        if (passes && entry.quadrant != 0) passes = CheckIsBallBackGround(input.c1, input.c2, q, entry.quadrant);
        verdict.combine = passes;
        if (passes && entry.diagonal) {
            verdict.diagonal = true;
            verdict.diagonalLine = entry.diagonalLine;
        }
        break;  // each relation puts a different corner on Q: at most one holds
    }
    return verdict;
}

// Works on the record's first two bricks, which must belong to hitinfo1 and hitinfo2 in that
// order, since the corner is chosen from the first. If a brick or a collider is missing, the
// record is left as it was.
void ContactMerging::CheckDistance_New(const physics2d::CastHit& hitinfo1, const physics2d::CastHit& hitinfo2,
                                       CombineCast& record, const Tolerances& tolerances) {
    if (record.brick_1 == nullptr || record.brick_2 == nullptr) return;
    if (hitinfo1.collider == nullptr || hitinfo2.collider == nullptr) return;
    Input input;
    input.bounds1 = physics2d::World::Bounds(*hitinfo1.collider);
    input.bounds2 = physics2d::World::Bounds(*hitinfo2.collider);
    input.shape1 = record.brick_1->m_bricktype_byname;
    input.shape2 = record.brick_2->m_bricktype_byname;
    input.c1 = {hitinfo1.centroid.x, hitinfo1.centroid.y};
    input.c2 = {hitinfo2.centroid.x, hitinfo2.centroid.y};
    // Set in advance and taken back at the end when the pair does not merge. The normal of the
    // first hit stays in newhitnormal either way, so its presence does not show a merge; hitorder
    // and use_combine_case do.
    record.hitorder = 1;
    record.newhitnormal = engine::Vec3(hitinfo1.normal.x, hitinfo1.normal.y, 0.0f);
    Verdict verdict = Decide(input, tolerances);
    record.use_combine_case = verdict.combine;
    // The diagonal flags are only ever raised here, so a record that was not reset would carry
    // them over from an earlier pair.
    if (verdict.diagonal) record.diagonal_group = true;
    if (verdict.diagonalLine) record.diagonal_linegroup = true;
    if (!record.use_combine_case) record.hitorder = 0;
}
