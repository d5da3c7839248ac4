#pragma once
// Input played from a script on given frame numbers, for tests and the --script option. A press
// acts as the left mouse button and as touch 0 at once, as a finger does on the phone.
//
// Script text, one action a line ("#" starts a comment):
//   10 press 360 640
//   12 move 400 700
//   20 release
//   30 back
//   40 focus 0        (1: focus back)
//   50 pause 1        (0: the app returns)
//   60 text "Tester"  (typed into the selected input field)

#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputState.h"

namespace input {

class ScriptedInput : public InputSource {
public:
    void Press(long long frame, math::Vec2 position);
    void MoveTo(long long frame, math::Vec2 position);
    // Press at `from` on `startFrame`, move in a straight line one step a frame, release at `to` on
    // `endFrame`.
    void Drag(long long startFrame, long long endFrame, math::Vec2 from, math::Vec2 to);
    void Release(long long frame);
    void BackKey(long long frame);
    void Focus(long long frame, bool hasFocus);
    void Pause(long long frame, bool paused);
    void Type(long long frame, std::string typed);

    // Adds the script's actions; false (with a log line naming the line) at the first bad line,
    // and then none of the script's actions are added.
    bool Load(std::string_view scriptText);
    bool LoadFile(const std::string& path);

    void Poll(long long frame, InputState& state) override;
    bool Finished(long long frame) const;

private:
    enum class Kind { Press, Move, Release, Back, Focus, Pause, Text };
    struct Action {
        long long frame;
        Kind kind;
        math::Vec2 position;
        bool flag;
        std::string typed = {};
    };
    void Add(Action action);

    std::vector<Action> actions;  // kept in frame order, same frame in the order added
    math::Vec2 pointer;
    bool pressed = false;
};

}  // namespace input
