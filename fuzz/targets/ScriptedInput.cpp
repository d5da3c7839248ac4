// The scripted-input file (--script FILE).
#include "platform/input/ScriptedInput.h"

#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    input::ScriptedInput script;
    if (!script.Load(fuzz::Text(data, size))) return 0;
    input::InputState state;
    for (long long frame = 0; frame < 64 && !script.Finished(frame); ++frame) {
        state.BeginFrame();
        script.Poll(frame, state);
    }
    return 0;
}
