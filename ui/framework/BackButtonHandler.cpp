#include "ui/framework/BackButtonHandler.h"

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "ui/GameClearPanel.h"
#include "ui/GamePausePanel.h"
#include "ui/framework/Panel.h"
#include "ui/framework/PanelManager.h"
#include "ui/lobby/TitlePanel.h"

namespace {

struct OwnerHandledKind {
    std::string name;
    BackButtonHandler::KindTest test;  // nullptr: no such panel is built yet
};

// The kinds whose owners handle the back key: the lobby opens and closes the exit popup itself, the
// game scene closes the pause menu and acts on the result screen, and nothing closes a loading
// overlay by the back key. A kind built later puts its IsKind<T> here in place of nullptr.
std::vector<OwnerHandledKind>& OwnerHandledKinds() {
    static std::vector<OwnerHandledKind> kinds = {
        {"TitlePanel", &BackButtonHandler::IsKind<TitlePanel>},
        {"GamePausePanel", &BackButtonHandler::IsKind<GamePausePanel>},
        {"GameExitPanel", nullptr},
        {"GameClearPanel", &BackButtonHandler::IsKind<GameClearPanel>},
        {"LoadingPanel", nullptr},
    };
    return kinds;
}

}  // namespace

void BackButtonHandler::LeaveToOwner(std::string_view name, KindTest test) {
    for (OwnerHandledKind& kind : OwnerHandledKinds()) {
        if (kind.name == name) {
            kind.test = test;
            return;
        }
    }
    OwnerHandledKinds().push_back({std::string(name), test});
}

bool BackButtonHandler::IsLeftToOwner(const Panel& panel) {
    for (const OwnerHandledKind& kind : OwnerHandledKinds()) {
        if (kind.test != nullptr && kind.test(panel)) return true;
    }
    return false;
}

void BackButtonHandler::OnCreate() { engine::KeepAcrossScenes(GetObject()); }

void BackButtonHandler::OnFrame() {
    if (engine::Engine::Current().Input().BackKeyDown()) HandleBackKey();
}

bool BackButtonHandler::HandleBackKey() {
    Panel* top = PanelManager::Exists() ? PanelManager::Instance()->Peek() : nullptr;
    if (top == nullptr || IsLeftToOwner(*top)) return false;
    return top->Close();
}
