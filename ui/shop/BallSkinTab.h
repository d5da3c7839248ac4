#pragma once
// BallSkinTab: the shop's balls tab. Thirty ball skins, six families of five sizes, each bought once
// for carats and then chosen at any time for nothing; the chosen one is the profile's ball code
// (10 x family + size). The shop builds the tab into its third page and calls its display steps as
// it opens and changes tabs; when the shop closes with another ball chosen than at its opening, the
// tab has the ball pool rebuilt once.

#include <array>

#include "platform/engine/Component.h"
#include "ui/shop/BallSkinButtons.h"
#include "ui/shop/BallSkinCatalogue.h"

namespace engine {
class Animation;
class Object;
}

class BallSkinTab : public engine::Component {
public:
    // What the tab asks of the shop around it.
    class Host {
    public:
        virtual ~Host() = default;
        // Carats are short: the shop goes to its carat tab.
        virtual void ChangeTab_1() = 0;
        // A ball was bought: the shop shows the new balance.
        virtual void ShowBalance() = 0;
    };

    // The tab's buttons under `page` (the shop's balls page), their presses bound.
    static BallSkinTab* Build(engine::Object& page, Host& host);

    // Every button back where its animation may have left it.
    void Setting_Tab3_Init();
    // Each ball's price shows exactly when it is neither owned nor in use.
    void Setting_Tab3_Default();
    void Setting_Tab3(int check_caratimg, int check_caratimg2);
    void ChangeUseMillile(int check_caratimg);
    // The press of the button of ball `code` (1-5, 11-15, ... 51-55): buy it or choose it.
    void OnBuyNewBall(int code);
    // The shop opened: the ball in use now is what its close compares with.
    void RememberBallAtOpen();
    // The shop closed: the ball pool is rebuilt once when another ball was chosen.
    void ChangeBallObj();

    // The block the buttons fill, centred on the page's origin: six rows of five.
    static constexpr float kContentWidth = ball_skin_buttons::kColumnPitch * BallSkin::kSizes;
    static constexpr float kContentHeight = ball_skin_buttons::kRowPitch * BallSkin::kFamilies;

private:
    // The parts of one ball's button, all under this tab's object (m_buyball_<code>, _selectuse,
    // _select, _img, _ani).
    struct BallButton {
        engine::Object* ani = nullptr;
        engine::Object* selectuse = nullptr;
        engine::Object* select = nullptr;
        engine::Object* img = nullptr;
        engine::Animation* animation = nullptr;
    };

    void ChooseOwned(const BallSkin& skin, BallButton& button);
    void Buy(const BallSkin& skin, BallButton& button);

    Host* host = nullptr;
    std::array<BallButton, BallSkin::kFamilies * BallSkin::kSizes> buttons{};  // by BallSkin::Index
    // The ball in use when the shop last opened.
    int open_balluse = 1;
};
