#include "ui/shop/BallSkinTab.h"

#include "platform/engine/Object.h"
#include "platform/log/Log.h"

// (being built: the tab is empty and says so once in the log)

BallSkinTab* BallSkinTab::Build(engine::Object& page, Host& host) {
    logging::WriteOnce(logging::Level::Info, "BallSkinTab: the ball skins are not built yet");
    BallSkinTab* tab = page.AddComponent<BallSkinTab>();
    tab->host = &host;
    return tab;
}

void BallSkinTab::Setting_Tab3_Init() {}
void BallSkinTab::Setting_Tab3_Default() {}
void BallSkinTab::Setting_Tab3(int /*check_caratimg*/, int /*check_caratimg2*/) {}
void BallSkinTab::ChangeUseMillile(int /*check_caratimg*/) {}
void BallSkinTab::OnBuyNewBall(int /*code*/) {}
void BallSkinTab::RememberBallAtOpen() {}
void BallSkinTab::ChangeBallObj() {}
