#pragma once
// The desktop games service's saved games: one file per saved game in one folder. A write goes to a
// temporary file that is synced and then renamed over the old one, so a crash or a full disk leaves
// the previous saved game whole. A name comes from outside (the caller), so only the service's own
// name characters are taken and it can never reach outside the folder.

#include <filesystem>
#include <string>
#include <string_view>

#include "services/games/GamesService.h"

namespace games {

class SavedGameFolder {
public:
    explicit SavedGameFolder(std::filesystem::path folder) : folder(std::move(folder)) {}

    // 1 to 100 of A-Z a-z 0-9 - . _ ~ (what the phones' games service takes), not starting with a
    // dot (the folder's own temporary files do) and without "..".
    static bool IsValidName(std::string_view name);

    const std::filesystem::path& Path() const { return folder; }
    // Makes the folder when it is missing.
    bool Prepare(std::string* failure) const;

    struct ReadResult {
        bool ok = false;
        Bytes contents;  // nothing for a saved game never written
        std::string failure;
    };
    // `name` must be valid.
    ReadResult Read(std::string_view name) const;
    bool Write(std::string_view name, const Bytes& contents, std::string* failure) const;

    std::filesystem::path FileOf(std::string_view name) const;

private:
    std::filesystem::path folder;
};

}  // namespace games
