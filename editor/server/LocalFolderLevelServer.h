#pragma once
// A folder of stage texts on this machine, for a designer without the studio's server
// (--stages-dir). A store writes a temporary file beside the stage and renames it over the old
// one, so the stage is either the old file or the whole new one.

#include <filesystem>

#include "editor/server/LevelServer.h"

class LocalFolderLevelServer : public LevelServer {
public:
    explicit LocalFolderLevelServer(std::filesystem::path folder);

    std::string Describe() const override;
    LevelServerListing List() override;
    LevelServerFile Fetch(const std::string& fileName) override;
    LevelServerResult Store(const std::string& fileName, const std::string& bytes) override;

private:
    std::filesystem::path folder;
};
