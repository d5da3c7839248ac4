/*
 * Clones a panel's template under the first UI root and answers a failure with nullptr, which
 * CreatePanel passes on.
 */
#include "ui/framework/PanelUtility.h"

#include "core/tables/StringIndex.h"
#include "platform/engine/Templates.h"
#include "platform/log/Log.h"
#include "platform/ui/UIRoot.h"
#include "ui/MessageBox.h"

engine::Object* PanelUtility::Instantiate(const std::string& fileName) {
    // Checked before the template, so a missing root ends without a log line or message box.
    const auto& roots = ui::UIRoot::List();
    if (roots.empty()) return nullptr;
    const std::string path = std::string(kTemplateFolder) + fileName;
    const engine::Template* found = engine::Templates::Find(path);
    if (found == nullptr) {
        logging::Write(logging::Level::Warning, "PanelUtility.CreatePanel: no template " + path);
        MessageBox::Show(StringIndex::CommingSoon, MessageBox::ButtonType::Ok, nullptr);
        return nullptr;
    }
    engine::Object* made = engine::Instantiate(*found, roots.front()->GetObject());
    if (made == nullptr) return nullptr;
    // Replaces whatever scale the template carries.
    made->SetLocalScale(engine::Vec3::One());
    return made;
}
