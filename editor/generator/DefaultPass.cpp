/*
 * Deals a stage's basic board and runs the full generation built on it.
 * createfile_xml_defaultblock finds the stage and its row, clears the map and gives the row to a
 * DefaultDeal, which visits the cells from the top line down and draws each one's kind from
 * counters of what is still to be placed. Each dealt cell lowers those counters, so the odds shift
 * as the walk goes on and one DefaultDeal serves for one run. createfile_xml then adds the
 * triangle, bomb and item passes and ends with SetBlockHP, which needs the final cell codes.
 */
#include <algorithm>
#include <array>
#include <cstdint>

#include "editor/generator/GeneratorCells.h"
#include "editor/generator/GeneratorPasses.h"
#include "editor/generator/GeneratorStage.h"
#include "editor/generator/LineHpCurve.h"
#include "platform/log/Log.h"

namespace {

using namespace generator_cells;

// Fixed blocks stand on the three lowest lines, ever fewer further up: all of them are in view
// when the stage starts, so none can be left hidden below the bricks the player clears.
float FixedBlockFactor(int line) {
    switch (line) {
        case 1: return 1.0f;
        case 2: return 0.3f;
        case 3: return 0.1f;
        // Deal tests for exactly this zero, so lines from 4 up skip the fixed-block branches.
        default: return 0.0f;
    }
}

// Turns of the fixed triangles by quota: 270, 180, 90, 0.
constexpr std::array<int, 4> kFixedTriangleTurns = {270, 180, 90, 0};

int Hundredfold(std::int64_t count) {
    return static_cast<int>(std::clamp<std::int64_t>(count * 100, INT32_MIN, INT32_MAX));
}

class DefaultDeal {
public:
    // C, the cells to leave empty, is what remains of Total after the other three kinds, worked
    // out in 64 bits so that the subtraction cannot overflow. The board, random source and row are
    // held by reference and must outlive the deal.
    DefaultDeal(EditorBoard& board, EditorRandom& random, const MapXML_Schema& row)
        : board(board), random(random), row(row), T(row.Total), D(row.Default), DF(row.DefaultFix),
          TF(row.TriangleFix), C(std::int64_t{row.Total} - row.TriangleFix - row.Default - row.DefaultFix) {
        for (int draw = 0; draw < row.TriangleFix; ++draw) {
            // One draw per fixed triangle, all before the first cell is dealt; a draw of 6000, for
            // example, adds one to the third quota, turn 90.
            const int u = random.R(0, 10000);
            ++quota[u < 2500 ? 0 : u < 5000 ? 1 : u < 7500 ? 2 : 3];
        }
    }

    void Run() {
        WalkTopDown(board, row.LineCount, [this](int line, int, EditorCell& cell) { Deal(line, cell); });
        logging::Info("Editor.Generator > stage {0}: placed {1} of {2} plain bricks, {3} of {4} fixed blocks, {5} of {6} "
                      "fixed triangles",
                      row.Stage, row.Default - D, row.Default, row.DefaultFix - DF, row.DefaultFix,
                      row.TriangleFix - TF, row.TriangleFix);
    }

private:
    void Deal(int line, EditorCell& cell) {
        if (T <= 0) {
            Empty(cell);
            return;
        }
        // Dressing comes before the choice because the kinds below change only what differs from a
        // plain brick, and Empty hides it again.
        DressCandidate(cell, board.Geometry().cellSize, "50");
        const float f = FixedBlockFactor(line);
        const float r = line <= 3 ? random.Rf(0.0f, f * static_cast<float>(DF + TF) * 100.0f +
                                                        static_cast<float>((C + D) * 100))
                                  : static_cast<float>(random.R(0, Hundredfold(T)));
        --T;
        const float g = static_cast<float>((C + D) * 100);
        if (r <= static_cast<float>(C * 100)) {
            Empty(cell);
            --C;
        } else if (f == 0.0f) {
            Plain(cell);
        } else if (DF >= 1 && TF >= 1) {
            if (r < g) return Plain(cell);
            if (r <= g + f * static_cast<float>(DF) * 100.0f) return FixedPlain(cell);
            // The triangle bounds continue where the fixed plain ones end, so the running sum
            // starts at DF and adds one quota per turn.
            std::int64_t upTo = DF;
            for (std::size_t index = 0; index < quota.size(); ++index) {
                upTo += quota[index];
                if (r < g + f * static_cast<float>(upTo) * 100.0f) return FixedTriangle(cell, kFixedTriangleTurns[index]);
            }
            Plain(cell);
        } else if (DF >= 1) {
            r > g ? FixedPlain(cell) : Plain(cell);
        } else if (TF >= 1) {
            // With no fixed plain blocks left the quotas are no longer consulted, and a fixed
            // triangle gets turn 270.
            r > g ? FixedTriangle(cell, 270) : Plain(cell);
        } else {
            Plain(cell);
        }
    }

    void Plain(EditorCell& cell) {
        cell.code = cell_code::kPlain;
        --D;
    }
    void FixedPlain(EditorCell& cell) {
        cell.code = cell_code::kFixedPlain;
        cell.picture = "brick_lock_6";
        --DF;
    }
    void FixedTriangle(EditorCell& cell, int turn) {
        cell.code = cell_code::kFixedTriangle;
        cell.picture = "brick_lock_6_1";
        cell.turn = turn;
        --TF;
    }

    EditorBoard& board;
    EditorRandom& random;
    const MapXML_Schema& row;
    std::array<std::int64_t, 4> quota{};  // Q1..Q4, fixed for the whole pass
    // T equals D + DF + TF + C between cells: a deal takes one from T and one from the counter of
    // the kind it placed.
    std::int64_t T, D, DF, TF, C;
};

}  // namespace

// The map is already cleared when a missing stage number or row makes this return false.
bool createfile_xml_defaultblock(EditorSession& session) {
    EditorRandom* random = GeneratorRandom(session);
    if (!random) return false;
    auto stage = TypedGeneratorStage(session);
    session.board.ClearMap();
    if (!stage) return false;
    const MapXML_Schema* row = GeneratorRow(session, *stage);
    if (!row) return false;
    session.board.alllinecnt = row->LineCount;
    session.board.currnetpluscnt_num = 0;
    DefaultDeal(session.board, *random, *row).Run();
    session.Report("Stage " + std::to_string(stage->stage) + ": plain bricks and fixed blocks dealt");
    return true;
}

void createfile_xml(EditorSession& session) {
    if (!GeneratorRandom(session)) return;
    auto stage = TypedGeneratorStage(session);
    if (!stage) return;
    if (stage->stage <= 100) {
        session.Report("Stages up to 100 are made by hand; the generator starts at 101", true);
        return;
    }
    // A false result means nothing was dealt, so the later passes must not run.
    if (!createfile_xml_defaultblock(session)) return;
    createfile_xml_triangleblock(session);
    createfile_xml_blockitemblock(session);
    createfile_xml_itemblock(session);
    // stage->row cannot be null here, since the default pass has just succeeded with the row of
    // the same stage number.
    SetBlockHP(session, *stage->row, false);
    session.Report("Stage " + std::to_string(stage->stage) + " generated");
}
