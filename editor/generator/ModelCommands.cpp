/*
 * Binds the buttons of the model tools to their functions. The five relocation buttons share
 * ChangeBlock and differ only in the cell code they pass.
 */
#include "editor/EditorCommands.h"
#include "editor/board/EditorCell.h"
#include "editor/generator/model/BoardMirror.h"
#include "editor/generator/model/KindRelocation.h"
#include "editor/generator/model/MirroredModel.h"
#include "editor/generator/model/PlusItems.h"

void AddModelCommands(EditorCommands& commands) {
    commands.Add("XMLCreateModel", createfile_xml_model);
    const std::pair<const char*, int> relocations[] = {
        {"XMLChangeX2", cell_code::kPlainDoubled},     {"XMLChangeTriangle", cell_code::kTriangle},
        {"XMLChangeItem", cell_code::kLineDamageItem}, {"XMLChangeBlockItem", cell_code::kBomb},
        {"XMLChangeOnOff", cell_code::kTurn},
    };
    for (const auto& [button, kind] : relocations) {
        // The kind is copied into each command, because the table and the loop variable are gone
        // by the time a button is pressed.
        commands.Add(button, [kind = kind](EditorSession& session) { ChangeBlock(session, kind); });
    }
    commands.Add("XMLChangePlus", ChangePlusItem);
    commands.Add("XMLChangePlus2", ChangePlusItem_Clear);
    commands.Add("XMLCreateReverse", ChangeReverse);
}
