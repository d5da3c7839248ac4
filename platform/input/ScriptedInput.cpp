/*
 * Plays a list of input actions into an InputState by frame number. Actions come from the direct
 * calls or from script text that Load parses, and all of them pass through Add, which keeps the
 * list sorted by frame. Poll and Finished depend on that order: one searches it by halves, the
 * other looks only at the last entry. The pointer position and the pressed flag last from one Poll
 * to the next, so a release needs no position of its own.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/log/Log.h"

namespace input {
namespace {

// The words are views into `line`, so they live only as long as the script text. A carriage return
// counts as a blank, which lets files with Windows line ends parse alike.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
        if (end > at) words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// from_chars stops quietly at the first character it can't use, so the end pointer is checked too:
// "12x" is refused, not read as 12. A number out of range fails through the error code.
bool ParseWhole(std::string_view text, long long& value) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool ParseReal(std::string_view text, float& value) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

void ScriptedInput::Add(Action action) {
    // Stable: actions of one frame keep the order they were added in.
    auto at = std::upper_bound(actions.begin(), actions.end(), action.frame,
                               [](long long frame, const Action& other) { return frame < other.frame; });
    // Inserting shifts the later actions along, so calls may come in any frame order.
    actions.insert(at, action);
}

void ScriptedInput::Press(long long frame, math::Vec2 position) { Add({frame, Kind::Press, position, true}); }
void ScriptedInput::MoveTo(long long frame, math::Vec2 position) { Add({frame, Kind::Move, position, true}); }
void ScriptedInput::Release(long long frame) { Add({frame, Kind::Release, {}, true}); }
void ScriptedInput::BackKey(long long frame) { Add({frame, Kind::Back, {}, true}); }
void ScriptedInput::Focus(long long frame, bool hasFocus) { Add({frame, Kind::Focus, {}, hasFocus}); }
void ScriptedInput::Pause(long long frame, bool paused) { Add({frame, Kind::Pause, {}, paused}); }
void ScriptedInput::Type(long long frame, std::string typed) { Add({frame, Kind::Text, {}, true, std::move(typed)}); }

void ScriptedInput::Drag(long long startFrame, long long endFrame, math::Vec2 from, math::Vec2 to) {
    // Only the frames are swapped: the drag still runs from `from` to `to`.
    if (endFrame < startFrame) std::swap(startFrame, endFrame);
    Press(startFrame, from);
    const long long steps = endFrame - startFrame;
    // Frames 10 to 14 give 4 steps: moves on 11, 12, 13 and 14 with t = 0.25, 0.5, 0.75 and 1.
    // When both frames are equal the loop is skipped, so nothing is divided by zero and the
    // release happens at `from`.
    for (long long step = 1; step <= steps; ++step) {
        float t = static_cast<float>(step) / static_cast<float>(steps);
        MoveTo(startFrame + step, math::Lerp(from, to, t));
    }
    // Added after the last move, which has the same frame, so the pointer has reached `to` before
    // the button goes up.
    Release(endFrame);
}

bool ScriptedInput::Load(std::string_view scriptText) {
    // Actions are gathered here first and added only once every line has parsed; a refused script
    // thus leaves the existing list as it was.
    std::vector<Action> parsed;
    int lineNumber = 0;
    std::size_t at = 0;
    while (at <= scriptText.size()) {
        std::size_t end = scriptText.find('\n', at);
        if (end == std::string_view::npos) end = scriptText.size();
        std::string_view line = scriptText.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        std::vector<std::string_view> words = Words(line);
        // Blank and comment-only lines are skipped but already counted, so the line numbers in the
        // log match the script.
        if (words.empty()) continue;

        auto refuse = [&](const char* why) {
            logging::Error("ScriptedInput > line {0}: {1}", lineNumber, why);
            return false;
        };
        long long frame = 0;
        // Frame 0 is refused because the engine's first frame is 1, and no Poll would ever reach
        // it.
        if (!ParseWhole(words[0], frame) || frame < 1) return refuse("the frame must be a whole number from 1");
        if (words.size() < 2) return refuse("no action");
        std::string_view verb = words[1];
        Action action{frame, Kind::Press, {}, true};
        if (verb == "press" || verb == "move") {
            float x = 0.0f;
            float y = 0.0f;
            if (words.size() != 4 || !ParseReal(words[2], x) || !ParseReal(words[3], y)) {
                return refuse("press and move take x and y");
            }
            action.kind = verb == "press" ? Kind::Press : Kind::Move;
            action.position = {x, y};
        } else if (verb == "release" || verb == "back") {
            if (words.size() != 2) return refuse("release and back take nothing more");
            action.kind = verb == "release" ? Kind::Release : Kind::Back;
        } else if (verb == "focus" || verb == "pause") {
            if (words.size() != 3 || (words[2] != "0" && words[2] != "1")) return refuse("focus and pause take 0 or 1");
            action.kind = verb == "focus" ? Kind::Focus : Kind::Pause;
            action.flag = words[2] == "1";
        } else if (verb == "text") {
            // The text between the line's first and last double quote, as it stands.
            const std::size_t open = line.find('"');
            const std::size_t close = line.rfind('"');
            // A single quote mark is found by both searches, hence the check for equal positions.
            // For 60 text "Tester" the marks are at 8 and 15, giving 15 - 8 - 1 = 6 characters; an
            // empty pair gives an empty text.
            if (open == std::string_view::npos || close == open) return refuse("text takes a text in double quotes");
            action.kind = Kind::Text;
            action.typed = std::string(line.substr(open + 1, close - open - 1));
        } else {
            return refuse("unknown action");
        }
        parsed.push_back(action);
        if (end == scriptText.size()) break;
    }
    // Merged with the actions already there; those on the same frame play before the script's.
    for (const Action& action : parsed) Add(action);
    return true;
}

bool ScriptedInput::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logging::Error("ScriptedInput > cannot open {0}", path);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Load(text.str());
}

void ScriptedInput::Poll(long long frame, InputState& state) {
    // Only actions of exactly this frame are played and none is removed, so an action on a frame
    // that is never polled is passed over.
    auto first = std::lower_bound(actions.begin(), actions.end(), frame,
                                  [](const Action& action, long long value) { return action.frame < value; });
    for (auto at = first; at != actions.end() && at->frame == frame; ++at) {
        switch (at->kind) {
            case Kind::Press:
                pointer = at->position;
                pressed = true;
                state.MovePointer(pointer);
                state.PressButton(0);
                state.BeginTouch(0, pointer);
                break;
            case Kind::Move:
                pointer = at->position;
                state.MovePointer(pointer);
                // Without a press the move acts like a mouse hovering: the pointer goes along, but
                // there is no touch to move.
                if (pressed) state.MoveTouch(0, pointer);
                break;
            case Kind::Release:
                // A release with nothing pressed is ignored; otherwise the touch ends at the last
                // pointer position.
                if (!pressed) break;
                pressed = false;
                state.ReleaseButton(0);
                state.EndTouch(0, pointer);
                break;
            case Kind::Back: state.PressBackKey(); break;
            case Kind::Focus: state.SetFocus(at->flag); break;
            case Kind::Pause: state.SetPaused(at->flag); break;
            case Kind::Text: state.TypeText(at->typed); break;
        }
    }
}

// True only after the last action's frame: with the last one on 60, frame 60 gives false and 61
// true.
bool ScriptedInput::Finished(long long frame) const { return actions.empty() || actions.back().frame < frame; }

}  // namespace input
