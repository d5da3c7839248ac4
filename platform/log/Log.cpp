/*
 * Fills numbered placeholders and passes finished lines to one sink shared by the whole program.
 * Write calls whatever function Sink() holds, which is PrintToStandardError until SetSink replaces
 * it. Capture uses the same swap to collect lines, and WriteOnce puts a memory of past lines in
 * front of Write.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace logging {
namespace {

void PrintToStandardError(Level level, std::string_view line) {
    const char* prefix = level == Level::Info ? "" : level == Level::Warning ? "warning: " : "error: ";
    // A string_view need not end in a zero byte, so the length is passed along with the pointer.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

// The static lives inside the function so that it is built on first use, even when another file
// logs during its own static initialisation.
std::function<void(Level, std::string_view)>& Sink() {
    static std::function<void(Level, std::string_view)> sink = PrintToStandardError;
    return sink;
}

// "D4" pads a whole number with zeros to 4 digits; anything else leaves the text as it is.
std::string ApplyFormatSpec(const std::string& text, std::string_view spec) {
    if (spec.size() < 2 || (spec[0] != 'D' && spec[0] != 'd')) return text;
    int width = std::atoi(std::string(spec.substr(1)).c_str());
    // The sign is set aside and does not count towards the width: "-7" with "D4" becomes "-0007".
    bool negative = !text.empty() && text[0] == '-';
    std::string digits = negative ? text.substr(1) : text;
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

}  // namespace

std::string FormatIndexed(std::string_view format, const std::vector<std::string>& arguments) {
    std::string out;
    out.reserve(format.size());
    size_t i = 0;
    while (i < format.size()) {
        if (format[i] == '{') {
            size_t close = format.find('}', i);
            if (close != std::string_view::npos) {
                std::string_view inside = format.substr(i + 1, close - i - 1);
                size_t colon = inside.find(':');
                std::string_view number = inside.substr(0, colon);
                bool allDigits = !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
                if (allDigits) {
                    size_t index = std::stoul(std::string(number));
                    if (index < arguments.size()) {
                        std::string_view spec = colon == std::string_view::npos ? "" : inside.substr(colon + 1);
                        // Inserted text is not scanned again, so an argument that itself contains
                        // "{1}" is printed as it is.
                        out += ApplyFormatSpec(arguments[index], spec);
                        i = close + 1;
                        continue;
                    }
                }
            }
        }
        // Just one character is copied when a brace does not fit, so a later placeholder still
        // works: "{x{0}" with argument "a" gives "{xa".
        out += format[i++];
    }
    return out;
}

void Write(Level level, std::string_view line) { Sink()(level, line); }

void SetSink(std::function<void(Level, std::string_view)> sink) { Sink() = std::move(sink); }
std::function<void(Level, std::string_view)> GetSink() { return Sink(); }

Capture::Capture() : previous(GetSink()) {
    // The sink holds this object's address, so nested captures must end in reverse order of their
    // creation.
    SetSink([this](Level, std::string_view line) { lines.emplace_back(line); });
}

Capture::~Capture() { SetSink(previous); }

bool Capture::Contains(std::string_view fragment) const {
    for (const auto& line : lines) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

bool WriteOnce(Level level, std::string_view line) {
    // std::less<> lets a string_view be looked up without building a string. The level is not part
    // of the key: the same text at another level is also held back.
    static std::set<std::string, std::less<>> written;
    if (written.contains(line)) return false;
    written.emplace(line);
    Write(level, line);
    return true;
}

}  // namespace logging
