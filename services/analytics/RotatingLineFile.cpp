/*
 * Appends lines to a file and moves it aside before a line would pass the limit, tracking the size
 * in memory instead of asking the disk each time.
 */
#include "services/analytics/RotatingLineFile.h"

#include <fstream>
#include <system_error>
#include <utility>

#include "platform/log/Log.h"

RotatingLineFile::RotatingLineFile(std::filesystem::path path, std::uintmax_t maxBytes)
    : path(std::move(path)), maxBytes(maxBytes) {
    std::error_code error;
    const std::uintmax_t existing = std::filesystem::file_size(this->path, error);
    if (!error) size = existing;
}

std::filesystem::path RotatingLineFile::PreviousPath() const {
    std::filesystem::path previous = path;
    // Appends to the name itself, as in "analytics.jsonl.1"; the / operator would make a child
    // path.
    previous += ".1";
    return previous;
}

bool RotatingLineFile::Append(std::string_view line) {
    const std::uintmax_t lineBytes = line.size() + 1;
    // With a limit of 100 and 90 bytes used, a 10-character line needs 11 and rotates. An
    // oversized line still goes into an empty file.
    if (size > 0 && size + lineBytes > maxBytes) Rotate();

    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << line << '\n';
    out.flush();
    if (!out) {
        logging::Warning("RotatingLineFile.Append > cannot write {0}", path.string());
        return false;
    }
    size += lineBytes;
    return true;
}

void RotatingLineFile::Rotate() {
    std::error_code error;
    std::filesystem::rename(path, PreviousPath(), error);
    if (error) {
        // The old lines stay where they are, and the file grows past its size for now.
        logging::Warning("RotatingLineFile.Rotate > cannot move {0} aside: {1}", path.string(), error.message());
        return;
    }
    size = 0;
}
