/*
 * Translates toolbar button names into what they select, by linear search through constant tables.
 * Brushes, steps and modes each have a table and a lookup that returns nullopt for a name it does
 * not hold, so a caller can try one after another; a last list answers yes or no for buttons that
 * select nothing. No state is kept here, and the results are views of string literals, which stay
 * valid for the whole run.
 */
#include "editor/tools/ToolbarButtons.h"

#include <algorithm>
#include <array>
#include <utility>

#include "editor/tools/HitPointStep.h"

namespace {

using Named = std::pair<std::string_view, std::string_view>;

// Several buttons may share one picture: "Btn_Brick1" to "Btn_Brick4" all give "brick_5_1", so the
// picture alone does not tell which was pressed. Each entry spells out Named because the array's
// element type and size are deduced from the list.
constexpr std::array kBrushes = {
    Named{"Btn_Brick0", "brick_1"},
    Named{"Btn_Brick1", "brick_5_1"},
    Named{"Btn_Brick2", "brick_5_1"},
    Named{"Btn_Brick3", "brick_5_1"},
    Named{"Btn_Brick4", "brick_5_1"},
    Named{"Btn_Brick5", "Bluishgreen_A01"},
    Named{"Btn_Brick71", "GageStar"},
    Named{"Btn_Brick72", "LengthAttack"},
    Named{"Btn_Brick73", "BreadthAttack"},
    Named{"Btn_Brick74", "tool_brick_turn_1"},
    Named{"Btn_Brick75", "tool_brick_turn_2"},
    Named{"Btn_Brick76", "tool_brick_turn_3"},
    Named{"Btn_Brick77", "tool_brick_turn_4"},
    Named{"Btn_Brick80", "brick_lock_6"},
    Named{"Btn_Brick81", "brick_lock_6_1"},
    Named{"Btn_Brick82", "brick_lock_6_1"},
    Named{"Btn_Brick83", "brick_lock_6_1"},
    Named{"Btn_Brick84", "brick_lock_6_1"},
    Named{"Btn_Brick85", "brick_lock_0"},
    Named{"Btn_Brick86", "brick_lock_0_1"},
    Named{"Btn_Brick87", "brick_lock_0_1"},
    Named{"Btn_Brick88", "brick_lock_0_1"},
    Named{"Btn_Brick89", "brick_lock_0_1"},
    Named{"Btn_BrickHB", "brick_item_A_3"},
    Named{"Btn_BrickVB", "brick_item_A_2"},
    Named{"Btn_RovivOB", "brick_item_A_4"},
    Named{"Btn_BrickHVB", "brick_item_A_5"},
    Named{"Item", "item_plus1"},
    Named{"Item_H", "brick_item_B_3"},
    Named{"Item_V", "brick_item_B_2"},
    Named{"Item_HV", "brick_item_B_5"},
    Named{"Spread", "brick_item_B_4"},
    Named{"Erase", "Finger"},
};

struct NamedStep {
    std::string_view button;
    toolbar::StepButton step;
};

// The first seven numbers are amounts to add to the hit points. The last three are codes that
// ApplyHitPointStep picks out before it adds anything, so an ordinary step must never take one of
// their values.
constexpr std::array kSteps = {
    NamedStep{"PlusNum1", {1, "+1"}},
    NamedStep{"PlusNum5", {5, "+5"}},
    NamedStep{"PlusNum10", {10, "+10"}},
    NamedStep{"PlusNum25", {25, "+25"}},
    NamedStep{"MinusNum1", {-1, "-1"}},
    NamedStep{"MinusNum5", {-5, "-5"}},
    NamedStep{"MinusNum10", {-10, "-10"}},
    NamedStep{"MultiNum2", {hit_point_step::kDouble, "MultiNum2"}},
    NamedStep{"DivisionNum2", {hit_point_step::kHalve, "DivisionNum2"}},
    NamedStep{"MultiNum1_7", {hit_point_step::kTimesOnePointSeven, "MultiNum1_7"}},
};

struct NamedMode {
    std::string_view button;
    toolbar::ModeButton mode;
};

constexpr std::array kModes = {
    NamedMode{"BtnCopy", {toolbar::Mode::Copy, "Copy"}},
    NamedMode{"BtnCopy2", {toolbar::Mode::CopyNumber, "Copy2"}},
    NamedMode{"BtnLineCopy", {toolbar::Mode::LineCopy, "LineCopy"}},
    NamedMode{"BtnMove", {toolbar::Mode::Move, "Move"}},
    NamedMode{"BtnDeleteLine", {toolbar::Mode::DeleteLine, "DeleteLine"}},
};

// The size is written out here, so it must change with the list: a spare element would be an empty
// name and would match an empty button.
constexpr std::array<std::string_view, 6> kOnlyReset = {"Random",         "Btn_Brick0_1_2", "Btn_Brick0_1_3",
                                                        "Btn_Brick0_1_4", "Btn_Brick0_1_5", "Btn_Brick0_1_6"};

}  // namespace

namespace toolbar {

std::optional<std::string_view> BrushPictureOf(std::string_view button) {
    for (const auto& [name, picture] : kBrushes) {
        // Names are compared whole and with case, so "Btn_Brick0_1_2" is not taken for
        // "Btn_Brick0".
        if (name == button) return picture;
    }
    return std::nullopt;
}

std::optional<StepButton> StepOf(std::string_view button) {
    for (const NamedStep& named : kSteps) {
        if (named.button == button) return named.step;
    }
    return std::nullopt;
}

std::optional<ModeButton> ModeOf(std::string_view button) {
    for (const NamedMode& named : kModes) {
        if (named.button == button) return named.mode;
    }
    return std::nullopt;
}

bool OnlyResets(std::string_view button) {
    return std::find(kOnlyReset.begin(), kOnlyReset.end(), button) != kOnlyReset.end();
}

}  // namespace toolbar
