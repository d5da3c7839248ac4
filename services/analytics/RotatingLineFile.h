#pragma once
// RotatingLineFile: a text file that lines are appended to, kept under a size. When the next line
// would pass the size, the file becomes the previous file (its name + ".1", replacing the one
// before) and a new file starts, so nothing written since the last rotation is lost.

#include <cstdint>
#include <filesystem>
#include <string_view>

class RotatingLineFile {
public:
    RotatingLineFile(std::filesystem::path path, std::uintmax_t maxBytes);

    // Appends `line` and a line end. False (and a log line) when the file cannot be written.
    bool Append(std::string_view line);

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path PreviousPath() const;

private:
    void Rotate();

    std::filesystem::path path;
    std::uintmax_t maxBytes;
    std::uintmax_t size = 0;
};
