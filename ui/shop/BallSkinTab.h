#pragma once
// BallSkinTab: the shop's balls tab. Thirty ball skins, six families of five sizes, each bought once
// for carats and then chosen at any time for nothing; the chosen one is the profile's ball code
// (10 x family + size). The shop builds the tab into its third page and calls its display steps as
// it opens and changes tabs; when the shop closes with another ball chosen than at its opening, the
// tab has the ball pool rebuilt once.

#include "platform/engine/Component.h"

namespace engine {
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

private:
    Host* host = nullptr;
};
