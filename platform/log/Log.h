#pragma once
// Plain log lines to the engine's debug log. Messages use the game's numbered placeholders:
//   logging::Warning("ObjectPoolManager.GetObject > CreatePool {0}/{1}", path, name);
// A test can capture every line with logging::Capture.

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace logging {

enum class Level { Info, Warning, Error };

// Replaces "{0}", "{1}", ... with the arguments' text; "{0:D4}" pads a number to 4 digits.
// An index with no argument stays as written.
std::string FormatIndexed(std::string_view format, const std::vector<std::string>& arguments);

template <typename T>
std::string ToText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_convertible_v<T, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

template <typename... Args>
std::string Format(std::string_view format, const Args&... arguments) {
    return FormatIndexed(format, std::vector<std::string>{ToText(arguments)...});
}

void Write(Level level, std::string_view line);

template <typename... Args>
void Info(std::string_view format, const Args&... arguments) {
    Write(Level::Info, Format(format, arguments...));
}
template <typename... Args>
void Warning(std::string_view format, const Args&... arguments) {
    Write(Level::Warning, Format(format, arguments...));
}
template <typename... Args>
void Error(std::string_view format, const Args&... arguments) {
    Write(Level::Error, Format(format, arguments...));
}

// Writes `line` the first time this run sees that very line, and nothing after: for a path the
// game reaches every frame (a part of the game not built yet says once that it was reached).
// Whether it wrote.
bool WriteOnce(Level level, std::string_view line);

// While alive, every line goes to `lines` (and nowhere else); the previous sink comes back after.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<std::string>& Lines() const { return lines; }
    bool Contains(std::string_view fragment) const;
    void Clear() { lines.clear(); }

private:
    std::vector<std::string> lines;
    std::function<void(Level, std::string_view)> previous;
};

// Where lines go; the default prints to standard error with a level prefix.
void SetSink(std::function<void(Level, std::string_view)> sink);
std::function<void(Level, std::string_view)> GetSink();

}  // namespace logging
