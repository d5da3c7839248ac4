/*
 * Sets the font size of the label on the same object by LocalizedLabel's last language; without a
 * label nothing happens.
 */
#include "platform/ui/ReplaceArabic.h"

#include "platform/engine/Object.h"
#include "platform/text/LabelLocalization.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedLabel.h"

namespace ui {

void ReplaceArabic::ChangeFont_Size() {
    if (Label* label = GetObject()->GetComponent<Label>()) {
        label->SetFontSize(LocalizedLabel::LastLanguage() == text::kArabicLanguage ? Arabic_Size : Non_Arabic_Size);
    }
}

}  // namespace ui
