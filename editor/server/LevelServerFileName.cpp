#include "editor/server/LevelServerFileName.h"

#include <limits>
#include <string>

#include "editor/board/StageId.h"
#include "platform/log/Log.h"

namespace {

constexpr std::string_view kStageSuffix = ".txt";

// The name as a log line or the status line may show it: control characters as \xNN.
std::string Shown(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown = "\"";
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '"' || c == '\\') {
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xf];
        } else {
            shown += c;
        }
    }
    return shown + "\"";
}

bool IsStageFileName(std::string_view name) {
    if (!name.ends_with(kStageSuffix)) return false;
    const std::string_view stem = name.substr(0, name.size() - kStageSuffix.size());
    // The server takes any stage number the editor may be set to reach; the editor bounds it.
    const auto id = StageId::Parse(stem, std::numeric_limits<int>::max());
    return id && id->Name() == stem;
}

}  // namespace

LevelServerResult CheckLevelServerFileName(std::string_view name) {
    if (name == kSummaryFileName || IsStageFileName(name)) return LevelServerResult::Done();
    std::string why = Shown(name) +
                      " is not a stage file name: a stage number (\"150.txt\"), \"ball100_1.txt\".."
                      "\"ball100_10.txt\" or \"Score.txt\"";
    logging::Warning("Editor.LevelServer > {0}", why);
    return LevelServerResult::Failed(std::move(why));
}
