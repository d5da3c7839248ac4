/*
 * Gathers the groups' buttons into one map, where a repeated name keeps the later command.
 */
#include "editor/EditorCommands.h"

EditorCommands AllEditorCommands() {
    EditorCommands commands;
    AddStageFileCommands(commands);
    AddGeneratorCommands(commands);
    AddModelCommands(commands);
    return commands;
}
