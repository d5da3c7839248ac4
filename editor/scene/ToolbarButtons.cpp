/*
 * Holds the toolbar's content as compile-time tables, one per group, and hands them out through
 * Groups() without copying. The view draws from them, and a button's name travels back through the
 * click callback as the key that the scene or the tool acts on. A caption can therefore change
 * freely, while a changed name must change at its receiver too.
 */
#include "editor/scene/ToolbarButtons.h"

#include <array>

namespace toolbar {

namespace {

// The triangle variants share one picture per family, so only the caption tells them apart. In
// eight columns the 26 brushes take four rows, with Erase and Rotate (indexes 24 and 25) alone in
// the last. The array size must match the list: a larger size leaves entries with empty names,
// which the view would still draw as buttons.
constexpr std::array<ToolbarButton, 26> kBrushes = {{
    {"Btn_Brick0", "Plain", "brick_1"},
    {"Btn_Brick1", "Tri 1", "brick_5_1"},
    {"Btn_Brick2", "Tri 2", "brick_5_1"},
    {"Btn_Brick3", "Tri 3", "brick_5_1"},
    {"Btn_Brick4", "Tri 4", "brick_5_1"},
    {"Btn_Brick5", "Bluish", "Bluishgreen_A01"},
    {"Btn_Brick74", "Shut", "tool_brick_turn_1"},
    {"Btn_Brick75", "Fix shut", "tool_brick_turn_2"},
    {"Btn_Brick76", "Open", "tool_brick_turn_3"},
    {"Btn_Brick77", "Fix open", "tool_brick_turn_4"},
    {"Btn_Brick80", "Fixed", "brick_lock_6"},
    {"Btn_Brick81", "Fix tri 1", "brick_lock_6_1"},
    {"Btn_Brick82", "Fix tri 2", "brick_lock_6_1"},
    {"Btn_Brick83", "Fix tri 3", "brick_lock_6_1"},
    {"Btn_Brick84", "Fix tri 4", "brick_lock_6_1"},
    {"Btn_Brick85", "Solid", "brick_lock_0"},
    {"Btn_Brick86", "Sol tri 1", "brick_lock_0_1"},
    {"Btn_Brick87", "Sol tri 2", "brick_lock_0_1"},
    {"Btn_Brick88", "Sol tri 3", "brick_lock_0_1"},
    {"Btn_Brick89", "Sol tri 4", "brick_lock_0_1"},
    {"Btn_BrickHB", "Bomb H", "brick_item_A_3"},
    {"Btn_BrickVB", "Bomb V", "brick_item_A_2"},
    {"Btn_RovivOB", "Bomb O", "brick_item_A_4"},
    {"Btn_BrickHVB", "Bomb HV", "brick_item_A_5"},
    {"Erase", "Erase", "Finger"},
    {"Rotate", "Rotate", "ingame_clear_icon_re"},
}};

constexpr std::array<ToolbarButton, 5> kItems = {{
    {"Item", "Plus 1", "item_plus1"},
    {"Item_H", "Line H", "brick_item_B_3"},
    {"Item_V", "Line V", "brick_item_B_2"},
    {"Item_HV", "Line HV", "brick_item_B_5"},
    {"Spread", "Spread", "brick_item_B_4"},
}};

// An empty picture selects the view's caption-only layout. Ten buttons make two rows, with "/2"
// and "x1.7" in the second.
constexpr std::array<ToolbarButton, 10> kSteps = {{
    {"PlusNum1", "+1", ""},      {"PlusNum5", "+5", ""},        {"PlusNum10", "+10", ""},
    {"PlusNum25", "+25", ""},    {"MinusNum1", "-1", ""},       {"MinusNum5", "-5", ""},
    {"MinusNum10", "-10", ""},   {"MultiNum2", "x2", ""},       {"DivisionNum2", "/2", ""},
    {"MultiNum1_7", "x1.7", ""},
}};

constexpr std::array<ToolbarButton, 5> kModes = {{
    {"BtnCopy", "Copy", ""},
    {"BtnCopy2", "Copy HP", ""},
    {"BtnLineCopy", "Line copy", ""},
    {"BtnMove", "Swap", ""},
    {"BtnDeleteLine", "Del line", ""},
}};

// The scene finds BtnScroll in this group by name to hand its label to the readout. It also
// compares clicks with kClearUpperLines, so that entry uses the shared constant instead of a
// literal.
constexpr std::array<ToolbarButton, 9> kCommands = {{
    {"BtnUndo", "Undo", ""},
    {"BtnClear", "Clear", ""},
    {kClearUpperLines, "Clear 11+", ""},
    {"BtnScroll", "Scroll", ""},
    {"Page_Left", "Board up", ""},
    {"Page_Right", "Board down", ""},
    {"Scale_Left", "Zoom in", ""},
    {"Scale_Right", "Zoom out", ""},
    {"Random", "Reset", ""},
}};

constexpr std::array<ToolbarButton, 7> kFile = {{
    {"BtnLoad", "Load", ""},
    {"BtnSave", "Save", ""},
    {"BtnLoad_New", "Load new", ""},
    {"BtnSave_New", "Save new", ""},
    {"Btn_Left", "< Stage", ""},
    {"Btn_Right", "Stage >", ""},
    {"XMLCreate_Score", "Summary", ""},
}};

constexpr std::array<ToolbarButton, 21> kGenerator = {{
    {"XMLCreate", "Generate", ""},
    {"XMLCreate_1", "Gen 1", ""},
    {"XMLCreate_2", "Gen 2", ""},
    {"XMLCreate_3", "Gen 3", ""},
    {"XMLCreate_4", "Gen 4", ""},
    {"XMLCreateBonus", "Bonus", ""},
    {"XMLRanomBonus", "Rnd bonus", ""},
    {"BtnChangeBonus", "Chg bonus", ""},
    {"XMLCreateNum", "HP curve", ""},
    {"XMLCreateNum2", "HP curve 2", ""},
    {"BtnResetLine", "Reset line", ""},
    {"PlusPercent", "HP x factor", ""},
    {"XMLCreateModel", "Model", ""},
    {"XMLChangeX2", "Chg x2", ""},
    {"XMLChangeTriangle", "Chg tri", ""},
    {"XMLChangeItem", "Chg item", ""},
    {"XMLChangeBlockItem", "Chg bomb", ""},
    {"XMLChangeOnOff", "Chg turn", ""},
    {"XMLChangePlus", "Plus items", ""},
    {"XMLChangePlus2", "Plus items 2", ""},
    {"XMLCreateReverse", "Mirror", ""},
}};

// Must follow the tables, since each span points into one of them. The first field also selects
// the button face in FaceOf, and "Commands" is part of the scene's lookup path for the scroll
// caption.
constexpr std::array<ToolbarGroup, 7> kGroups = {{
    {"Brushes", "Brushes", kBrushes},
    {"Items", "Items", kItems},
    {"Steps", "Hit points", kSteps},
    {"Modes", "Modes", kModes},
    {"Commands", "Commands", kCommands},
    {"File", "Stage file", kFile},
    {"Generator", "Generator", kGenerator},
}};

}  // namespace

// The spans refer to arrays with static storage, so callers may keep them and the string views
// inside for the whole run.
std::span<const ToolbarGroup> Groups() { return kGroups; }

}  // namespace toolbar
