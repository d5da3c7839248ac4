#pragma once
// MyPayList: the product codes the player has bought (Account::purchasingList), as the ranking
// requests send them: JSON text whose one key is the field's name.

#include <cstddef>
#include <string>
#include <vector>

struct MyPayList {
    std::vector<int> Paylist;

    // {"Paylist":[1,7,9]}
    std::string ToJsonText() const {
        std::string text = "{\"Paylist\":[";
        for (std::size_t index = 0; index < Paylist.size(); ++index) {
            if (index > 0) text += ',';
            text += std::to_string(Paylist[index]);
        }
        return text + "]}";
    }
};
