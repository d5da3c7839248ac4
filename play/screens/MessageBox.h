#pragma once
// MessageBox: the game's message popup as the controller and its screens know it: the kinds of
// answer a popup or a screen hands to its one-shot callback, and the button sets a popup offers.
// The popup itself is a panel of ui/ that derives from this class; the kinds live here, below the
// controller, so that play/ can name an answer (`MessageBox::ResultType::StageHome`) without
// reaching up into the screens.

class MessageBox {
public:
    enum class ResultType : int {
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
        Count = 13,
    };
    enum class ButtonType : int { None = 0, Ok = 1, OkCancel = 2, YesNo = 3, YesNoCancel = 4 };
};
