#pragma once
// The three word lists that a new ranking nickname must not contain, packed with the game as
// "filter_ko_kr", "filter_en_us" and "filter_ja_jp": one word per line.

#include <string>
#include <string_view>
#include <vector>

#include "core/tables/TextResourceLoader.h"

struct NicknameFilterLists {
    std::vector<std::string> korean;    // Filter_KO
    std::vector<std::string> english;   // Filter_US
    std::vector<std::string> japanese;  // Filter_JA
};

class NicknameFilter {
public:
    // Loads the lists in the order Korean, English, Japanese. A missing list stops the loading:
    // it and the lists after it keep what `lists` held. False when any list was missing.
    static bool GetFilterList(const TextResourceLoader& loader, NicknameFilterLists& lists);

    // One word per line; lines end with CR LF (a lone LF or CR is taken too, so a list saved by
    // another editor still splits). Empty lines are dropped, and a UTF-8 byte order mark at the
    // start is ignored.
    static std::vector<std::string> SplitWords(std::string_view text);
};
