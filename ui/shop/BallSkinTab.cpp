/*
 * Runs the shop page where ball skins are bought with carats or chosen, keeping the buttons' marks
 * in step with the profile. Build files each button's parts by skin index; a press then switches
 * to an owned ball, buys a new one or hands over to the host. A choice is written to the profile
 * before the marks are redrawn from it and the data saved. RememberBallAtOpen has to run at
 * opening, so that ChangeBallObj can tell at closing whether the ball pool is stale.
 */
#include "ui/shop/BallSkinTab.h"

#include "board/pools/GameUnitFactory.h"
#include "core/profile/Account.h"
#include "core/profile/SaveDataUtility.h"
#include "core/sound/SoundManager.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Object.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "services/analytics/FirebaseMgr.h"

namespace {

// Parts that Build did not find stay null, and callers pass them here without a check.
void Show(engine::Object* mark, bool shown) {
    if (mark != nullptr) mark->SetActive(shown);
}

bool Shown(const engine::Object* mark) { return mark != nullptr && mark->ActiveSelf(); }

void PlaySound(SoundManager::EffectType kind) { SoundManager::Instance()->PlayEffect(kind); }

}  // namespace

BallSkinTab* BallSkinTab::Build(engine::Object& page, Host& host) {
    ball_skin_buttons::Build(page);
    BallSkinTab* tab = page.AddComponent<BallSkinTab>();
    tab->host = &host;
    for (const BallSkin& skin : BallSkin::All()) {
        engine::Object* button = page.Find(skin.ButtonPath());
        engine::Object* ani = button != nullptr ? button->Find("ani") : nullptr;
        if (ani == nullptr) {
            logging::Warning("BallSkinTab.Build > no button for ball {0}", skin.code);
            continue;
        }
        // Code 23 is family 2, size 3, so its parts go to place 2 x 5 + 3 - 1 = 12. A skin skipped
        // above keeps its place, with null parts.
        BallButton& parts = tab->buttons[static_cast<std::size_t>(skin.Index())];
        parts.ani = ani;
        parts.selectuse = ani->Find("use");
        parts.select = ani->Find("possession");
        parts.img = ani->Find("img");
        parts.animation = ani->GetComponent<engine::Animation>();
        if (auto* press = button->GetComponent<ui::Button>()) {
            press->onClick.push_back(ui::ClickEntry::Call([tab, code = skin.code] { tab->OnBuyNewBall(code); }));
        }
    }
    return tab;
}

void BallSkinTab::Setting_Tab3_Init() {
    for (BallButton& button : buttons) {
        if (button.ani == nullptr) continue;
        // Stopped before the reset, so a clip still running cannot move the button again
        // afterwards.
        if (button.animation != nullptr) button.animation->Stop();
        button.ani->SetLocalPosition(engine::Vec3::Zero());
        button.ani->SetLocalScale(engine::Vec3::One());
    }
}

void BallSkinTab::Setting_Tab3_Default() {
    const Account& account = *Account::Instance();
    for (const BallSkin& skin : BallSkin::All()) {
        // The ball in use counts too, so it shows no price even where its owned flag is not set.
        const bool forSale = !skin.Owned(account) && account.m_use_millile != skin.code;
        Show(buttons[static_cast<std::size_t>(skin.Index())].img, forSale);
    }
}

// Redraws the marks from nothing. The two codes name balls whose price picture is left as it is:
// the first in the pass over owned balls, the second for the ball in use. After buying 23,
// ChangeUseMillile swaps its owned mark for the in-use one and its price stays.
void BallSkinTab::Setting_Tab3(int check_caratimg, int check_caratimg2) {
    for (BallButton& button : buttons) {
        Show(button.selectuse, false);
        Show(button.select, false);
    }
    const Account& account = *Account::Instance();
    for (const BallSkin& skin : BallSkin::All()) {
        if (!skin.Owned(account)) continue;
        BallButton& button = buttons[static_cast<std::size_t>(skin.Index())];
        Show(button.select, true);
        if (skin.code != check_caratimg) Show(button.img, false);
    }
    ChangeUseMillile(check_caratimg2);
}

void BallSkinTab::ChangeUseMillile(int check_caratimg) {
    const BallSkin* inUse = BallSkin::Of(Account::Instance()->m_use_millile);
    // A profile code outside the thirty leaves the owned marks standing and no ball marked as in
    // use.
    if (inUse == nullptr) return;
    BallButton& button = buttons[static_cast<std::size_t>(inUse->Index())];
    Show(button.select, false);
    Show(button.selectuse, true);
    if (inUse->code != check_caratimg) Show(button.img, false);
}

void BallSkinTab::OnBuyNewBall(int code) {
    const BallSkin* skin = BallSkin::Of(code);
    if (skin == nullptr) {
        logging::Warning("BallSkinTab.OnBuyNewBall > no ball skin has the code {0}", code);
        return;
    }
    PlaySound(SoundManager::EffectType::sound_btn_nomal);
    BallButton& button = buttons[static_cast<std::size_t>(skin->Index())];
    Account& account = *Account::Instance();
    // Ownership is tested first, so an owned ball is not charged for again. Exactly 300 carats is
    // enough to buy; 299 is not.
    if (skin->Owned(account)) {
        ChooseOwned(*skin, button);
    } else if (account.m_myqelvo < BallSkin::kPrice) {
        // Too few carats: the shop offers carats instead, with no message and no charge.
        if (host != nullptr) host->ChangeTab_1();
    } else {
        Buy(*skin, button);
    }
}

void BallSkinTab::ChooseOwned(const BallSkin& skin, BallButton& button) {
    const int code = skin.code;
    // Hidden here because Setting_Tab3 below is told to pass over this ball's price.
    if (Shown(button.img)) Show(button.img, false);
    Show(button.selectuse, true);
    if (button.animation != nullptr) button.animation->Play(ball_skin_buttons::kSelectClip);
    Account::Instance()->m_use_millile = code;
    Setting_Tab3(code, code);
    SaveDataUtility::Save();
}

void BallSkinTab::Buy(const BallSkin& skin, BallButton& button) {
    const int code = skin.code;
    Account& account = *Account::Instance();
    Show(button.selectuse, true);
    if (button.animation != nullptr) button.animation->Play(ball_skin_buttons::kSelectClip);
    // This flag and m_use_millile must both be set before Setting_Tab3, which reads them to place
    // the marks.
    skin.Owned(account) = true;
    account.m_myqelvo -= BallSkin::kPrice;
    if (host != nullptr) host->ShowBalance();
    account.m_shopbuyqelvo = true;
    // Ball 4 has always sounded like a plain button here.
    PlaySound(code == 4 ? SoundManager::EffectType::sound_btn_nomal : SoundManager::EffectType::sound_shop_ball_sell);
    account.m_use_millile = code;
    // The bought ball keeps its price showing while its button pops.
    Setting_Tab3(code, code);
    // Stored on the device only, as every choice of a ball is.
    SaveDataUtility::Save();
    FirebaseMgr::Instance()->FireBaseLog_ShopContent(skin.PurchaseEvent());
}

void BallSkinTab::RememberBallAtOpen() { open_balluse = Account::Instance()->m_use_millile; }

void BallSkinTab::ChangeBallObj() {
    const int inUse = Account::Instance()->m_use_millile;
    if (open_balluse == inUse) return;
    GameUnitFactory* factory = GameUnitFactory::Instance();
    // The old pool is dropped by its old code, so open_balluse may change only after this.
    factory->DeleteBallObj(open_balluse);
    factory->CreatePool(inUse);
    // The pool now matches: a second close without an opening between rebuilds nothing.
    open_balluse = inUse;
}
