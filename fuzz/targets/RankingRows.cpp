// The rows of the ranking server's rank-list answer: one JSON object a line.
#include <algorithm>

#include "core/ranking/RankListData.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz::Text(data, size);
    RankListBlock block;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        block.TopRankList.emplace_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    if (!block.TopRankList.empty()) block.MyRank = RankListData::ReadRow(block.TopRankList.front());
    RankListData::Convert(&block, &block);
    return 0;
}
