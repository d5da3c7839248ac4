// Every text the game shows is in the texts file, in every language the game offers: a key the code
// or a template uses without a row fails here, and so does an empty cell.
//
// The keys are read from the source tree by the shapes that pass them: a localised label's key, a
// lookup in the texts, a named constant handed to either, and any literal given to a function at a
// parameter named like a key ("key", "bodyKey", "captionKey", ...). Keys built at run time (the help
// pages, the warnings, the popup codes, the mission rows) come from the tables that build them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "services/ranking/RankingMgr.h"
#include "ui/missions/MissionRows.h"
#include "ui/pause/GameHelpPanel.h"
#include "ui/popups/PopupCodes.h"
#include "ui/settings/LanguageChoice.h"

namespace {

namespace fs = std::filesystem;

struct TextsFile {
    std::vector<std::string> languages;
    std::map<std::string, std::vector<std::string>> rows;
    std::vector<std::string> faults;
};

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream stream(line);
    std::string cell;
    while (std::getline(stream, cell, '\t')) cells.push_back(cell);
    if (!line.empty() && line.back() == '\t') cells.emplace_back();
    return cells;
}

bool Blank(const std::string& text) { return text.find_first_not_of(" \r") == std::string::npos; }

TextsFile ReadTexts() {
    TextsFile file;
    std::ifstream in(QELVO_ASSETS_DIR "/Localization/texts.tsv");
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells = SplitTabs(line);
        if (file.languages.empty()) {
            file.languages.assign(cells.begin() + 1, cells.end());
            continue;
        }
        const std::string& key = cells[0];
        if (cells.size() != file.languages.size() + 1) {
            file.faults.push_back("line " + std::to_string(number) + " (" + key + ") has " +
                                  std::to_string(cells.size() - 1) + " cells");
        }
        for (std::size_t column = 1; column < cells.size() && column <= file.languages.size(); ++column) {
            if (Blank(cells[column])) file.faults.push_back(key + " is empty in " + file.languages[column - 1]);
        }
        if (!file.rows.emplace(key, std::vector<std::string>(cells.begin() + 1, cells.end())).second) {
            file.faults.push_back(key + " has two rows");
        }
    }
    return file;
}

struct SourceFile {
    std::string path;  // under the source tree, "ui/lobby/LobbyScene.cpp"
    std::string text;
};

// The game's code: every folder that shows or hands over a text.
std::vector<SourceFile> SourceFiles() {
    std::vector<SourceFile> files;
    for (const char* folder : {"app", "ui", "play", "services", "board", "core"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(QELVO_SOURCE_DIR) / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream content;
            content << in.rdbuf();
            files.push_back({fs::relative(entry.path(), QELVO_SOURCE_DIR).generic_string(), content.str()});
        }
    }
    return files;
}

// The arguments of the call whose '(' is at `open`, split at its top-level commas; string literals
// are kept whole.
std::vector<std::string> Arguments(const std::string& text, std::size_t open) {
    std::vector<std::string> arguments(1);
    int depth = 0;
    for (std::size_t at = open + 1; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') {
            const std::size_t end = text.find('"', at + 1);
            if (end == std::string::npos) break;
            arguments.back() += text.substr(at, end - at + 1);
            at = end;
            continue;
        }
        if (c == '(' || c == '{' || c == '[') ++depth;
        if (c == ')' || c == '}' || c == ']') {
            if (depth == 0) return arguments;
            --depth;
        }
        if (c == ',' && depth == 0) {
            arguments.emplace_back();
            continue;
        }
        arguments.back() += c;
    }
    return {};
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

class KeysInCode {
public:
    explicit KeysInCode(const std::vector<SourceFile>& files) : files(files) {
        FindConstants();
        FindKeyParameters();
        for (const SourceFile& file : files) {
            FindDirectUses(file.text);
            FindCallsWithKeys(file);
        }
    }

    const std::set<std::string>& Keys() const { return keys; }

private:
    // `name = "text"`: the constants a key may be handed over by.
    void FindConstants() {
        static const std::regex constant(R"re(\b(\w+)\s*=\s*"([^"\n]*)")re");
        for (const SourceFile& source : files) {
            const std::string& file = source.text;
            for (std::sregex_iterator it(file.begin(), file.end(), constant), end; it != end; ++it) {
                constants.emplace((*it)[1].str(), (*it)[2].str());
            }
        }
    }

    // The screens' functions with a text parameter named like a key, and that parameter's place:
    // a helper inside a .cpp for the calls in that file, a header's for every call.
    void FindKeyParameters() {
        static const std::regex parameter(
            R"re((?:const char\s*\*|std::string_view|std::string\s*&?|const std::string\s*&)\s*(\w*[kK]ey)\b\s*[,)=])re");
        for (const SourceFile& source : files) {
            if (source.path.rfind("ui/", 0) != 0) continue;
            const std::string& file = source.text;
            const std::string scope = source.path.size() > 2 && source.path.substr(source.path.size() - 2) == ".h" ? "" : source.path;
            for (std::sregex_iterator it(file.begin(), file.end(), parameter), end; it != end; ++it) {
                std::size_t at = static_cast<std::size_t>(it->position(0));
                int depth = 0;
                int commas = 0;
                while (at > 0) {
                    --at;
                    const char c = file[at];
                    if (c == ')' || c == '}' || c == '>') ++depth;
                    if ((c == '(' || c == '{' || c == '<') && depth-- == 0) break;
                    if (c == ',' && depth == 0) ++commas;
                }
                if (file[at] != '(') continue;
                std::size_t nameEnd = at;
                while (nameEnd > 0 && file[nameEnd - 1] == ' ') --nameEnd;
                std::size_t nameStart = nameEnd;
                while (nameStart > 0 && (std::isalnum(static_cast<unsigned char>(file[nameStart - 1])) || file[nameStart - 1] == '_')) {
                    --nameStart;
                }
                if (nameStart == nameEnd) continue;  // a lambda's parameters
                keyParameters[{scope, file.substr(nameStart, nameEnd - nameStart)}].insert(commas);
            }
        }
    }

    // A label's key set, or a text looked up, by a literal or a constant.
    void FindDirectUses(const std::string& file) {
        static const std::regex use(
            R"re((?:->key\s*=|(?:Localization\(\)|texts)\.(?:Get|HasKey)\(|\blocalize\()\s*(?:std::string\()?("[^"\n]*"|\w+))re");
        for (std::sregex_iterator it(file.begin(), file.end(), use), end; it != end; ++it) Add((*it)[1].str());
    }

    void FindCallsWithKeys(const SourceFile& source) {
        static const std::regex call(R"re(\b(\w+)\s*\()re");
        const std::string& file = source.text;
        for (std::sregex_iterator it(file.begin(), file.end(), call), end; it != end; ++it) {
            const std::string name = (*it)[1].str();
            for (const std::string& scope : {source.path, std::string()}) {
                const auto found = keyParameters.find({scope, name});
                if (found == keyParameters.end()) continue;
                const std::size_t open = static_cast<std::size_t>(it->position(0) + it->length(0) - 1);
                const std::vector<std::string> arguments = Arguments(file, open);
                for (int place : found->second) {
                    if (place < static_cast<int>(arguments.size())) Add(Trimmed(arguments[static_cast<std::size_t>(place)]));
                }
                break;
            }
        }
    }

    // A literal is a key; a plain name is a constant's key when it is one.
    void Add(const std::string& argument) {
        static const std::regex keyShape(R"re([A-Za-z][A-Za-z0-9_]*)re");
        std::string key;
        if (argument.size() >= 2 && argument.front() == '"' && argument.back() == '"') {
            key = argument.substr(1, argument.size() - 2);
        } else if (const auto constant = constants.find(argument); constant != constants.end()) {
            key = constant->second;
        }
        if (std::regex_match(key, keyShape)) keys.insert(key);
    }

    const std::vector<SourceFile>& files;
    std::map<std::string, std::string> constants;
    // By (the .cpp it is local to, or "" for a header's) and the function's name.
    std::map<std::pair<std::string, std::string>, std::set<int>> keyParameters;
    std::set<std::string> keys;
};

// The keys that tables build at run time.
std::set<std::string> KeysOfTables() {
    std::set<std::string> keys{std::string(kPopupCancelKey)};
    for (int code = -1; code < 100; ++code) {
        if (const auto popup = FindPopupCode(code)) {
            keys.emplace(popup->bodyKey);
            keys.emplace(popup->okKey);
        }
        if (const std::string warning = RankingMgr::WarningTextKey(code); !warning.empty()) keys.insert(warning);
    }
    for (int page = 1; page <= GameHelpPanel::kPageCount; ++page) keys.insert("help_page" + std::to_string(page));
    for (const MissionRow& row : kDailyRows) keys.emplace(row.nameKey);
    for (const MissionRow& row : kNormalRows) keys.emplace(row.nameKey);
    for (const LanguageOption& option : LanguageChoice::kOptions) {
        if (!option.nameKey.empty()) keys.emplace(option.nameKey);
    }
    return keys;
}

TEST(EveryTextInEveryLanguage, EveryOfferedLanguageHasAColumnAndEveryCellIsFilled) {
    const TextsFile texts = ReadTexts();
    ASSERT_FALSE(texts.languages.empty()) << "the texts file has no header";
    EXPECT_EQ(texts.languages.front(), "US");
    for (const LanguageOption& option : LanguageChoice::kOptions) {
        EXPECT_NE(std::find(texts.languages.begin(), texts.languages.end(), option.key), texts.languages.end())
            << option.key << " is offered but has no column";
    }
    for (const std::string& fault : texts.faults) ADD_FAILURE() << fault;
}

TEST(EveryTextInEveryLanguage, EveryKeyTheGameUsesHasARow) {
    const std::vector<SourceFile> files = SourceFiles();
    const KeysInCode scan(files);
    // Each shape the scan reads, through a key known to be passed that way, so that a scan that
    // stops finding a shape fails here instead of passing on nothing.
    for (const char* shape : {"lobbyrewards_free",  // a label's key set to a literal
                              "needcarat",          // a lookup in the texts
                              "pushmsg",            // a constant handed to a lookup
                              "goversave",          // a text fetched for the profile
                              "setting_language",   // a template helper's key parameter
                              "failtoretry"}) {     // a panel's method taking a key
        EXPECT_TRUE(scan.Keys().count(shape)) << "the scan no longer finds \"" << shape << "\"";
    }
    std::set<std::string> used = scan.Keys();
    used.merge(KeysOfTables());

    const TextsFile texts = ReadTexts();
    for (const std::string& key : used) EXPECT_TRUE(texts.rows.count(key)) << "\"" << key << "\" has no row in the texts";
}

}  // namespace
