/*
 * Cuts each packed word list into words and stores them list by list, ending at the first one the
 * loader cannot give.
 */
#include "core/ranking/NicknameFilter.h"

#include "platform/log/Log.h"

std::vector<std::string> NicknameFilter::SplitWords(std::string_view text) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
    std::vector<std::string> words;
    std::size_t start = 0;
    // Goes one step past the last byte, so a final word without a line end is still cut.
    for (std::size_t position = 0; position <= text.size(); ++position) {
        if (position < text.size() && text[position] != '\r' && text[position] != '\n') continue;
        // The LF of a CR LF finds position equal to start and adds nothing: "ab\r\ncd" gives "ab"
        // and "cd".
        if (position > start) words.emplace_back(text.substr(start, position - start));
        start = position + 1;
    }
    return words;
}

bool NicknameFilter::GetFilterList(const TextResourceLoader& loader, NicknameFilterLists& lists) {
    const std::pair<const char*, std::vector<std::string>*> sources[] = {
        {"filter_ko_kr", &lists.korean},
        {"filter_en_us", &lists.english},
        {"filter_ja_jp", &lists.japanese},
    };
    for (const auto& [name, list] : sources) {
        // An empty loader is treated like a missing list.
        const auto text = loader ? loader(name) : std::nullopt;
        if (!text) {
            logging::Error("Account.GetFilterList: word list {0} is missing", name);
            return false;
        }
        *list = SplitWords(*text);
    }
    return true;
}
