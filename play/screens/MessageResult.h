#pragma once
// What a popup or a screen hands to its opener's one-shot callback when it closes, and the button
// sets the message box offers. They live here, below the controller and the screens, so that both
// can name an answer; the screens' message box (ui/MessageBox.h) calls them ResultType and ButtonType.

enum class MessageResult : int {
    None = 0,
    Ok = 1,
    Cancel = 2,
    Yes = 3,
    No = 4,
    ADOk = 5,
    YesDouble = 6,
    StageReStart = 7,
    StageHome = 8,
    ClearHome = 9,
    ClearReplay = 10,
    ClearNext = 11,
    ReturnLobbyScene = 12,
    Count = 13,  // also the number of button slots of the message box
};

enum class MessageButtons : int { None = 0, Ok = 1, OkCancel = 2, YesNo = 3, YesNoCancel = 4 };
