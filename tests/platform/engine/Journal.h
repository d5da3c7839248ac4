#pragma once
// A list of what happened, in order, written by the test components of this folder.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/log/Log.h"

namespace enginetest {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}
inline void Note(std::string line) { Journal().push_back(std::move(line)); }

// Notes every hook it gets, prefixed with its label.
class HookRecorder : public engine::Component {
public:
    explicit HookRecorder(std::string name = "c") : label(std::move(name)) {}
    void OnCreate() override { Note(label + " create"); }
    void OnActivate() override { Note(label + " activate"); }
    void OnBegin() override { Note(label + " begin"); }
    void OnFrame() override { Note(label + " frame"); }
    void OnLateFrame() override { Note(label + " late"); }
    void OnAppPause(bool paused) override { Note(label + (paused ? " pause" : " resume")); }
    void OnAppFocus(bool hasFocus) override { Note(label + (hasFocus ? " focus" : " unfocus")); }
    void OnTeardown() override { Note(label + " teardown"); }
    void OnAppQuit() override { Note(label + " quit"); }
    std::string label;
    int value = 0;
};

}  // namespace enginetest
