#pragma once
// ConsentFormPanel: the game's consent form. It asks the player whether the game and its ad
// partners may use data from the device for personalised ads and analytics, with two buttons of
// equal weight (accept, refuse) and the privacy options entry, which lists what the data is used
// for and links to the consent policy (the setting "links.consentPolicy"). Opened from the privacy
// options, it also says which answer stands now.
//
// The back key leaves it alone: only an answer closes it. When its screen goes away unanswered it
// reports Unknown. It reports once.
//
// Tree: Backdrop, Group_Content/Sprite_Background/{Label_Title, Label_Body, Label_Current,
// Button_Accept, Button_Refuse, Button_Options, Button_Policy}.

#include <functional>

#include "platform/engine/Ref.h"
#include "services/consent/desktop/ConsentFormPresenter.h"
#include "ui/framework/Panel.h"

namespace engine {
class Object;
}
namespace ui {
class Label;
}

class ConsentFormPanel : public Panel {
public:
    // Above the game's popups and banners, below the message box and the scene change's cover.
    static constexpr int kDepth = 92;

    // Builds the form under `root` (a UI root) and opens it.
    static ConsentFormPanel* Create(engine::Object& root, ConsentFormPresenter::Occasion occasion, ConsentStatus current,
                                    std::function<void(ConsentStatus)> onAnswer);

    // What the buttons do.
    void OnClickAccept() { Answer(ConsentStatus::Granted); }
    void OnClickRefuse() { Answer(ConsentStatus::Denied); }
    // Switches between the short text and the list of what the data is used for.
    void OnClickOptions();
    void OnClickPolicy();

    // Closed unanswered (its screen goes): reports Unknown.
    bool Close() override;
    bool ShowsOptions() const { return showingOptions; }

private:
    void Build(ConsentFormPresenter::Occasion occasion, ConsentStatus current);
    void Answer(ConsentStatus answer);
    void ShowPage();

    std::function<void(ConsentStatus)> onAnswer;
    bool showingOptions = false;
    engine::Ref<ui::Label> body;
    engine::Ref<ui::Label> optionsCaption;
    engine::Ref<engine::Object> policyButton;
};
