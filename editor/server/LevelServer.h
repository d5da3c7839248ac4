#pragma once
// Where the editor's stage texts live: the studio's level server over FTP, or a local folder for a
// designer without a server. Files are named by a checked stage id ("150.txt", "ball100_3.txt") or
// the summary ("Score.txt"); the bytes go through unchanged (CR LF kept, no encoding change).

#include <optional>
#include <string>
#include <vector>

// The outcome of one request: ok, or why not, in words a designer can act on. Never holds a
// password or a URL with credentials.
struct LevelServerResult {
    bool ok = false;
    std::string error;

    static LevelServerResult Done() { return {true, {}}; }
    static LevelServerResult Failed(std::string why) { return {false, std::move(why)}; }
};

struct LevelServerListing {
    LevelServerResult result;
    std::vector<std::string> names;  // file names in the stage folder, sorted
};

struct LevelServerFile {
    LevelServerResult result;
    bool missing = false;  // the server answered that no such file exists
    std::string bytes;
};

class LevelServer {
public:
    virtual ~LevelServer() = default;
    // Human-readable place for log lines and the editor's status ("ftp://host/00_SaveMap/08_Qelvo/",
    // "/home/me/stages/"), without credentials.
    virtual std::string Describe() const = 0;
    virtual LevelServerListing List() = 0;
    virtual LevelServerFile Fetch(const std::string& fileName) = 0;
    // Stores the whole file or reports a failure; a failed store never leaves a half-written file
    // under the final name.
    virtual LevelServerResult Store(const std::string& fileName, const std::string& bytes) = 0;
};
