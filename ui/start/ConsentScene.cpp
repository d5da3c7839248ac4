// The consent scene, top to bottom. Positions are in UI units (720 x 1280 design).

#include "ui/start/ConsentScene.h"

#include <string>
#include <utility>

#include "board/templates/TemplateParts.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scenes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/UIRoot.h"
#include "ui/start/VersionCheckScene.h"

namespace {

using engine::Object;
using namespace template_parts;

constexpr engine::Color kLinkColour{0.55f, 0.70f, 1.0f, 1.0f};

// The press holds a Ref instead of a bare pointer and asks it again each time, so a press after
// the manager is gone does nothing.
void BuildPolicyLink(Object* root, engine::Ref<GDPRManager> manager) {
    Object* link = Child(root, "Button_Policy", {0.0f, -560.0f, 0.0f});
    ui::Label* caption = AddLabel(link, "consent_policy_link", 28, kLinkColour);
    caption->SetSize(400.0f, 48.0f);
    // Translations differ in length; a long one is shrunk to stay within 400 x 48.
    caption->SetOverflow(ui::LabelOverflow::ShrinkContent);
    caption->SetDepth(2);
    link->AddComponent<ui::LocalizedLabel>()->key = "consent_policy_link";
    link->AddComponent<ui::Collider>();
    link->AddComponent<ui::Button>()->onClick.push_back(ui::ClickEntry::Call([manager] {
        if (GDPRManager* owner = manager.Get()) owner->OpenLink_policy_gdpr();
    }));
}

}  // namespace

// The links go to the manager's class, as no manager exists until the scene is built. They are
// handed over first, so they are in place before the scene can be opened.
void ConsentScene::Register(GDPRManager::Links links) {
    GDPRManager::Use(std::move(links));
    engine::Scenes::Register(std::string(kName), [] { Build(); });
}

engine::Object* ConsentScene::Build() {
    Object* root = engine::CreateObject("UI Root");
    ui::UIRoot* uiRoot = root->AddComponent<ui::UIRoot>();
    // The manager is made before the policy link, which needs it for its press.
    auto* manager = root->AddComponent<GDPRManager>();
    manager->m_uiroot = uiRoot;
    VersionCheckScene::BuildBackdrop(root);
    BuildPolicyLink(root, manager);
    return root;
}
