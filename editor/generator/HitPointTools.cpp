/*
 * Changes hit points by editing the label texts on the board, where they are kept as decimal
 * numbers. The line reset takes its base from the typed stage number and needs neither a table row
 * nor random numbers. The factor tool works on the family in use without reading the stage number,
 * and parses the factor before it changes a label.
 */
#include "editor/generator/HitPointTools.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "editor/generator/GeneratorCells.h"
#include "editor/generator/GeneratorStage.h"
#include "editor/generator/WholeNumber.h"

namespace {

constexpr int kResetLines = 10;

// The result is a view into the caller's text, which must stay alive. The casts matter because
// isspace is undefined for negative char values.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

}  // namespace

int ResetLineBase(int stage) {
    int base = stage <= 50 ? 36 : stage <= 100 ? 44 : stage <= 300 ? 52 : stage <= 500 ? 60 : stage <= 840 ? 68
               : stage <= 960 ? 76 : 84;
    switch (stage % 10) {
        case 0: base -= 6; break;
        case 3: base -= 2; break;
        case 4: base -= 4; break;
        case 5: base -= 3; break;
        case 7: base -= 1; break;
        case 8: base += 1; break;
        default: break;
    }
    return base;
}

void createstage_changenum(EditorSession& session) {
    auto stage = TypedGeneratorStage(session);
    if (!stage) return;
    const int base = ResetLineBase(stage->stage);
    EditorBoard& board = session.board;
    for (int line = 1; line <= std::min(kResetLines, board.LineCount()); ++line) {
        for (int column = 1; column <= board.Columns(); ++column) {
            EditorCell& cell = board.Cell(line, column);
            auto hp = ParseWholeNumber(cell.label);  // a label that is no number is left alone
            // The lowest possible base is 30, so the labels written stay above 10 and a second run
            // on the same stage gives the same result.
            if (cell.pictureShown && hp && *hp > 10) cell.label = std::to_string(base + line - 1);
        }
    }
    session.selectedLabel = "ResetLine";
    session.Report("Lines 1 to 10 start from " + std::to_string(base));
}

std::optional<float> ParseFactor(std::string_view typed) {
    typed = Trimmed(typed);
    // Digits with at most one decimal point: no sign, exponent, hexadecimal, "nan" or "inf".
    const auto digits = std::count_if(typed.begin(), typed.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    const auto points = std::count(typed.begin(), typed.end(), '.');
    // Digits and points must make up the whole text, which rules out signs, letters and inner
    // spaces.
    if (digits == 0 || points > 1 || digits + points != static_cast<std::ptrdiff_t>(typed.size())) return std::nullopt;
    float factor = 0.0f;
    auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), factor, std::chars_format::fixed);
    // A factor too large for a float comes back as an error, and one written as 0 or 0.0 is
    // refused here.
    if (error != std::errc() || end != typed.data() + typed.size() || !std::isfinite(factor) || factor <= 0.0f) {
        return std::nullopt;
    }
    return factor;
}

void ChangeHPBlock_Percent(EditorSession& session) {
    auto factor = ParseFactor(session.fileName_percent);
    if (!factor) {
        session.Report("Cannot apply the factor \"" + session.fileName_percent + "\": type a number above 0 such as 1.5",
                       true);
        return;
    }
    int changed = 0;
    generator_cells::WalkTopDown(session.board, session.board.LineCount(), [&](int, int, EditorCell& cell) {
        auto hp = ParseWholeNumber(cell.label);
        if (!hp || *hp <= 5) return;
        // For example 7 times 1.5 is 10.5 and becomes 10, while 9 times 1.5 is 13.5 and becomes
        // 14.
        const float scaled = std::nearbyint(static_cast<float>(*hp) * *factor);  // halves to the even neighbour
        // The clamp works in double because a float cannot hold INT32_MAX exactly. It also lifts a
        // result of 0 to 1, as for 20 times 0.01.
        cell.label = std::to_string(static_cast<std::int32_t>(std::clamp(static_cast<double>(scaled), 1.0,
                                                                         static_cast<double>(INT32_MAX))));
        ++changed;
    });
    session.Report("Factor " + session.fileName_percent + " applied to " + std::to_string(changed) + " labels");
}
