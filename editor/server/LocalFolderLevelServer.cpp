/*
 * Keeps stage files in a local folder behind the same interface as the FTP server. Fetch and Store
 * check the file name first, so only stage names and the summary become paths below the folder.
 * Store writes a temporary file beside the target and renames it over the target once it is
 * written and closed. Failures are logged and returned as text.
 */
#include "editor/server/LocalFolderLevelServer.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "editor/server/LevelServerFileName.h"
#include "platform/log/Log.h"

namespace fs = std::filesystem;

namespace {

// "150.txt.part" does not end in ".txt", so the name check refuses to fetch it. List does not
// filter by name and would show such a file if one were left behind.
constexpr std::string_view kTemporarySuffix = ".part";

LevelServerResult Failure(std::string why) {
    // Log first: the next line moves the text away.
    logging::Warning("Editor.LevelServer > {0}", why);
    return LevelServerResult::Failed(std::move(why));
}

}  // namespace

LocalFolderLevelServer::LocalFolderLevelServer(fs::path folder) : folder(std::move(folder)) {}

std::string LocalFolderLevelServer::Describe() const {
    std::string shown = folder.string();
    if (shown.empty() || shown.back() != '/') shown += '/';
    return shown;
}

LevelServerListing LocalFolderLevelServer::List() {
    LevelServerListing listing;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) {
        listing.result = Failure("cannot list the stage folder " + Describe() + ": " + error.message());
        return listing;
    }
    for (const fs::directory_entry& entry : entries) {
        // Subfolders are skipped and not searched, and so is an entry whose type cannot be read,
        // since the call then returns false.
        if (entry.is_regular_file(error)) listing.names.push_back(entry.path().filename().string());
    }
    std::sort(listing.names.begin(), listing.names.end());
    listing.result = LevelServerResult::Done();
    return listing;
}

LevelServerFile LocalFolderLevelServer::Fetch(const std::string& fileName) {
    LevelServerFile file;
    file.result = CheckLevelServerFileName(fileName);
    if (!file.result.ok) return file;
    const fs::path path = folder / fileName;
    std::error_code error;
    // Tested before the file, so that a wrong folder is reported as a failure and not as a missing
    // stage.
    if (!fs::is_directory(folder, error)) {
        file.result = Failure("the stage folder " + Describe() + " does not exist");
        return file;
    }
    if (!fs::is_regular_file(path, error)) {
        // Nothing at the path sets `missing` and leaves the result ok; something else there, such
        // as a folder named "150.txt", is a failure.
        file.missing = !fs::exists(path, error);
        if (!file.missing) file.result = Failure(Describe() + fileName + " is not a file");
        return file;
    }
    // Binary mode keeps CR LF as it is on platforms that would translate it.
    std::ifstream in(path, std::ios::binary);
    file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad() || !in.is_open()) {
        // A failed result carries no bytes.
        file.bytes.clear();
        file.result = Failure("cannot read " + Describe() + fileName);
    }
    return file;
}

LevelServerResult LocalFolderLevelServer::Store(const std::string& fileName, const std::string& bytes) {
    LevelServerResult checked = CheckLevelServerFileName(fileName);
    if (!checked.ok) return checked;
    const fs::path target = folder / fileName;
    // The temporary file lies in the target's own folder, so the rename need not cross file
    // systems, which could make it fail.
    const fs::path temporary = folder / (fileName + std::string(kTemporarySuffix));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a full disk may show only here; the stream's state is
        // therefore tested after it. The file must also be closed before the rename below.
        out.close();
        if (!out) {
            std::error_code ignored;
            // The open may have failed because a folder has this name. fs::remove would delete an
            // empty folder, so only a regular file is removed.
            if (fs::is_regular_file(temporary, ignored)) fs::remove(temporary, ignored);
            return Failure("cannot write " + Describe() + fileName + " (the stage there is unchanged)");
        }
    }
    std::error_code error;
    fs::rename(temporary, target, error);
    if (error) {
        // The text is taken first, because the remove below reuses `error` and overwrites it.
        const std::string why = error.message();
        fs::remove(temporary, error);
        return Failure("cannot store " + Describe() + fileName + ": " + why + " (the stage there is unchanged)");
    }
    logging::Info("Editor.LevelServer > stored {0}{1} ({2} bytes)", Describe(), fileName, bytes.size());
    return LevelServerResult::Done();
}
