#pragma once
// Stand-in until the screens land: only the result kinds that panels hand to their callbacks.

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
