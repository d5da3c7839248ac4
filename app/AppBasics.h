#pragma once
// What both executables (the game and the level editor) need alike around their main loop: where
// their data lives by default, and the real time between frames.

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace app_basics {

// $XDG_DATA_HOME/<name>, else ~/.local/share/<name>, else <name>-data in the working folder.
inline std::string DefaultDataDirectory(const std::string& name) {
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && *dataHome != '\0') {
        return (std::filesystem::path(dataHome) / name).string();
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return (std::filesystem::path(home) / ".local" / "share" / name).string();
    }
    return name + "-data";
}

// Real seconds since the last call, at most a quarter second (a stall does not jump the game).
class FrameTimer {
public:
    float Next() {
        const std::uint64_t now = SDL_GetPerformanceCounter();
        const double seconds = last == 0 ? 1.0 / 60.0
                                         : static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = now;
        return static_cast<float>(seconds < 0.25 ? seconds : 0.25);
    }
    // Holds the frame until 1 / framesPerSecond has passed since Next() (vsync is off).
    void WaitForFrameEnd(int framesPerSecond) const {
        if (framesPerSecond <= 0 || last == 0) return;
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
        const double left = 1.0 / framesPerSecond - spent;
        if (left > 0.001) SDL_Delay(static_cast<std::uint32_t>(left * 1000.0));
    }

private:
    std::uint64_t last = 0;
};

}  // namespace app_basics
