#pragma once
// The generator's weighted kind choice: one draw over every kind at once, weighted by what is left
// of the stage's row, by how many cells ago each rare kind was last placed, and by the stage's
// length. The mirrored model and the kind relocation choose their cells with it.

#include <vector>

#include "editor/EditorRandom.h"
#include "editor/generator/MapXML_Schema.h"

// One entry of the draw.
struct sblockdata {
    int count = 0;         // what is left of the kind
    int value = 0;         // the kind's cell code
    float percent = 0.0f;  // the entry's weight, never below 0
};

// What is left to place of a row, kind by kind. A mirrored pair can take the last one of a kind
// twice, so a count may fall below 0; such a kind is simply drawn no more.
struct RemainingCounts {
    int Blank = 0;
    int Default = 0;
    int Triangle = 0;
    int Item = 0;
    int BrickItem = 0;
    int DefaultFix = 0;
    int TriangleFix = 0;
    int DefaultHpBonus = 0;

    static RemainingCounts Of(const MapXML_Schema& row);
    // Takes `cells` from the count of the kind of `code`; false (nothing taken) for a code that
    // has no count of its own.
    bool Take(int code, int cells);
};

// The cells handled since each rare kind was last placed, which raises its weight.
struct cblockdata {
    float Item = 0.0f;
    float BrickItem = 0.0f;
    float DefaultFix = 0.0f;
    float TriangleFix = 0.0f;

    void AddAll();
    // The kind of `code` (5, 6, 15 or 16) was just placed.
    void SpendItem(int code);
    // After one handled cell: an empty cell, plain brick or triangle adds 1 to every counter; an
    // item, bomb or fixed block starts its own counter again; any other outcome changes none.
    void Count(int outcome);
};

// Where one cell is drawn and the run's weight settings.
struct KindDrawPlace {
    int current_ypos = 0;  // line - 1
    int current_xpos = 0;  // column - 1
    float fixplus = 0.0f;  // weight of the fixed blocks' own counts
    int resetper = 0;      // weight bonus of triangles, items, bombs and bonus bricks
    float linemag = 0.0f;  // the stage's length, LineCount / 17
    // The mirrored model places no plain triangle on its axis column, where no partner could face
    // it.
    bool mirrormodel = false;
    int axis_xpos = 0;
};

// CreateBlock_Data: the draw's entries, in the order the draw goes through them.
std::vector<sblockdata> CreateBlock_Data(const RemainingCounts& counts, const KindDrawPlace& place,
                                         const cblockdata& counters);
// The cell code drawn for one cell: r = Rf(0, sum of weights) falls into the first entry whose
// running sum is above it; 1 (an empty cell) when none is.
int CreateBlock2(EditorRandom& random, const RemainingCounts& counts, const KindDrawPlace& place,
                 const cblockdata& counters);

// The weights of the four item and the four bomb numbers.
struct KindNumberWeights {
    int itemper1 = 3000;
    int itemper2 = 3000;
    int itemper3 = 1000;
    int itemper4 = 1000;
    int itemblockper1 = 3500;
    int itemblockper2 = 3500;
    int itemblockper3 = 2300;
    int itemblockper4 = 700;
};

// An item number 1..4 and a bomb number 1..4, drawn by their weights.
int GetItem(EditorRandom& random, const KindNumberWeights& weights = {});
int GetItemBlock(EditorRandom& random, const KindNumberWeights& weights = {});
