#pragma once
// Everything the editor knows while it runs, apart from how it is drawn: the board of cells, the
// two inputs, the undo store, the tool state's visible part and the services the commands use.
// The scene draws it and feeds it clicks; the commands and tools change it.

#include <string>

#include "editor/EditorRandom.h"
#include "editor/board/EditorBoard.h"
#include "editor/generator/SampleTable.h"
#include "editor/tools/TempSaveMap.h"

class LevelServer;

struct EditorSession {
    explicit EditorSession(int lineCount = EditorBoard::kDefaultLineCount) : board(lineCount) {}

    EditorBoard board;
    TempSaveMap m_tempsavemap;

    std::string fileName = "MapID";        // the stage-number input as typed
    std::string fileName_percent = "1.0";  // the factor input as typed

    // SelectedLabel: the chosen mode or the last command ("Save", "Copy", "+5").
    std::string selectedLabel;
    // The last outcome a designer should read ("Saved 150.txt", "Cannot save: ..."); the scene
    // shows it in its status line. `failed` colours it as an error.
    std::string status;
    bool statusFailed = false;
    void Report(std::string text, bool failure = false) {
        status = std::move(text);
        statusFailed = failure;
    }

    // Highest stage number the file commands accept and the summary covers.
    int stageMaximum = 12000;

    // Not owned; set by whoever builds the session. A command that needs one that is missing
    // reports it instead of acting.
    EditorRandom* random = nullptr;
    LevelServer* server = nullptr;
    SampleTable sampleTable;

    // View state the page, zoom and scroll buttons change and the scene applies.
    float scrollY = 0.0f;       // m_Scroll's local vertical position
    float cameraSize = 3.0f;    // the board camera's orthographic size
    bool nofixedratio = false;  // the screen is not 16:9
    bool scrollOn = true;       // m_Scroll active
};
