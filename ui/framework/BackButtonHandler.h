#pragma once
// BackButtonHandler: the back key closes the top panel of the stack, except the kinds whose
// owners handle the key themselves (the title, the pause menu, the exit popup, the result screen
// and the loading overlay, and the classes derived from them). Kept across scene loads; the
// start-up makes one (Instance()).
//
// The kinds are listed by their names in BackButtonHandler.cpp, each with its test
// (IsKind<T>); a kind whose class is not built yet has none there until it is. A kind can also be
// given its test at run time with LeaveToOwner.

#include <string>
#include <string_view>

#include "core/Singleton.h"

class Panel;

class BackButtonHandler : public Singleton<BackButtonHandler> {
public:
    using KindTest = bool (*)(const Panel&);

    template <typename T>
    static bool IsKind(const Panel& panel) {
        return dynamic_cast<const T*>(&panel) != nullptr;
    }

    // Gives the kind `name` its test, replacing the one it had (a new name is added).
    static void LeaveToOwner(std::string_view name, KindTest test);
    // Whether `panel` is of a kind whose owner handles the back key.
    static bool IsLeftToOwner(const Panel& panel);

    void OnCreate() override;
    void OnFrame() override;
    // What a back key press does: closes the top panel unless it is left to its owner. Whether it
    // closed one.
    static bool HandleBackKey();
};
