#pragma once
// The toolbar's commands by button name. Each group of the editor adds its own buttons; the tool
// dispatcher (NewMapTool) resets the tool state and then runs the command of the pressed button.

#include <functional>
#include <map>
#include <string>
#include <string_view>

struct EditorSession;

using EditorCommand = std::function<void(EditorSession&)>;

class EditorCommands {
public:
    void Add(std::string button, EditorCommand command) { commands[std::move(button)] = std::move(command); }
    const EditorCommand* Find(std::string_view button) const {
        auto found = commands.find(button);
        return found == commands.end() ? nullptr : &found->second;
    }
    const std::map<std::string, EditorCommand, std::less<>>& All() const { return commands; }

private:
    std::map<std::string, EditorCommand, std::less<>> commands;
};

// Each group's buttons (one source each):
// "BtnSave", "BtnSave_New", "BtnLoad", "BtnLoad_New", "Btn_Left", "Btn_Right", "XMLCreate_Score".
void AddStageFileCommands(EditorCommands& commands);
// "XMLCreate", "XMLCreate_1".."_4", "XMLCreateBonus", "XMLRanomBonus", "BtnChangeBonus",
// "XMLCreateNum", "XMLCreateNum2", "BtnResetLine", "PlusPercent".
void AddGeneratorCommands(EditorCommands& commands);
// "XMLCreateModel", "XMLChangeX2", "XMLChangeTriangle", "XMLChangeItem", "XMLChangeBlockItem",
// "XMLChangeOnOff", "XMLChangePlus", "XMLChangePlus2", "XMLCreateReverse".
void AddModelCommands(EditorCommands& commands);
// Every group above.
EditorCommands AllEditorCommands();
