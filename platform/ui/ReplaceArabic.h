#pragma once
// ReplaceArabic: beside a label, the label's font size for Arabic and for every other language
// (Arabic script needs a larger size to read as well).

#include "platform/engine/Component.h"

namespace ui {

class ReplaceArabic : public engine::Component {
public:
    int Non_Arabic_Size = 20;
    int Arabic_Size = 30;

    // The label's font size by the player's UI language.
    void ChangeFont_Size();
};

}  // namespace ui
