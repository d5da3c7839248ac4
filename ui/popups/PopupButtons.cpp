/*
 * Appends a handler to a template button's click list; entries already there stay, so binding
 * twice leaves both.
 */
#include "ui/popups/PopupButtons.h"

#include <string>
#include <utility>

#include "platform/engine/Object.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"

bool BindPopupButton(engine::Object& popup, std::string_view path, std::function<void()> handler) {
    engine::Object* node = popup.Find(path);
    ui::Button* button = node != nullptr ? node->GetComponent<ui::Button>() : nullptr;
    // A missing node and a node without a Button end alike: logged, with nothing bound.
    if (button == nullptr) {
        logging::Warning("{0} > no button \"{1}\" in the template", popup.name, std::string(path));
        return false;
    }
    button->onClick.push_back(ui::ClickEntry::Call(std::move(handler)));
    return true;
}
