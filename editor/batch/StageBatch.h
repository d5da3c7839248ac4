#pragma once
// The stages the generator makes for the game: one stage per stage number from its sample-table
// row and a seed of its own (the same number always gives the same bytes), written in the game's
// stage text and checked as the game will read it.

#include <cstdint>
#include <string>
#include <vector>

#include "editor/EditorCommands.h"
#include "editor/EditorSession.h"
#include "editor/board/StageId.h"

struct MadeStage {
    std::string text;                   // empty when the stage could not be made
    std::vector<std::string> problems;  // why it cannot ship; empty for a good stage
};

class StageBatch {
public:
    // The table is moved into the batch's own session; `stageMaximum` bounds the stage numbers.
    explicit StageBatch(SampleTable table, int stageMaximum = StageId::kDefaultMaximum);

    static std::uint64_t SeedOf(int stage) { return 0x5EED0000ULL + static_cast<std::uint64_t>(stage); }

    // The bottom lines a stage starts with free of moving bricks: every line move brings the bricks
    // one line nearer the deadline, and these lines give the first volleys room. The 11-column
    // board shows a line more and keeps a line more free.
    static constexpr int FreeBottomLinesOf(BoardFamily family) { return family == BoardFamily::Nine ? 3 : 4; }

    // The whole stage, bonus bricks and plus items, with its free bottom lines (items and fixed
    // blocks stay on them).
    MadeStage Make(int stage);

    // What the game would refuse or stumble on: a text the game's reader refuses, fewer lines than
    // the family shows, a breakable brick without hit points, a fixed block outside the lines shown
    // at the start, a moving brick on the free bottom lines, no brick at all.
    static std::vector<std::string> Check(const std::string& text, BoardFamily family);

private:
    void Run(const char* button);

    EditorSession session;
    EditorCommands commands;
};
