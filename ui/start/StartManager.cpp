#include "ui/start/StartManager.h"

#include <string>
#include <vector>

#include "core/profile/Account.h"
#include "core/profile/GlobalDefine.h"
#include "core/sound/SoundManager.h"
#include "core/stages/PlayMode.h"
#include "core/stages/StageIdText.h"
#include "core/tables/DBMgr.h"
#include "core/time/DateTime.h"
#include "core/time/GlobalVariables.h"
#include "platform/device/DeviceFacilities.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/text/Localization.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIRoot.h"
#include "play/GameRun.h"
#include "services/ads/AdMgr.h"
#include "services/analytics/FirebaseMgr.h"
#include "services/ranking/RankingMgr.h"
#include "services/store/StoreManager.h"
#include "ui/settings/LanguageChoice.h"

namespace {

// The system feature that says the game runs on a PC.
constexpr const char* kPcFeature = "com.google.android.play.feature.HPE_EXPERIENCE";

void AskForScaleUpdate(ui::UIRoot* root) {
    if (root != nullptr) root->m_check_UpdateScale = true;
}

void OpenLink(const char* setting) {
    const std::string link = settings::Current().GetString(setting);
    if (link.empty() || !device::Current().OpenUrl(link)) {
        logging::Warning("StartManager > the page \"{0}\" ({1}) could not be opened", link, setting);
    }
}

// How far a text's scroll view has moved its content from its rest (local y 0), as a share of
// `travel`, how far it can move.
float ScrollValue(const ui::ScrollView* view, float travel) {
    if (view == nullptr || travel <= 0.0f) return 0.0f;
    return view->GetObject()->LocalPosition().y / travel;
}

}  // namespace

StartRankingRefresh StartRankingRefresh::OfRankingManager() {
    return {RankingMgr::IsSilentListDue, [] { RankingMgr::Instance()->SendServerInfo(); }};
}

void StartManager::OnCreate() {
    m_uiroot = GetObject()->GetComponent<ui::UIRoot>();
    AskForScaleUpdate(m_uiroot.Get());
    device::Current().KeepScreenAwake(true);
}

void StartManager::OnBegin() {
    m_ci_loadstate = 0;
    if (engine::Animation* logo = m_CI_ani.Get()) logo->Play(kLogoClip);
}

void StartManager::OnFrame() {
    engine::Animation* logo = m_CI_ani.Get();
    const float clipTime = logo != nullptr ? logo->Time() : kLogoHoldSeconds;
    if (clipTime >= kLogoHoldSeconds && m_ci_loadstate == 0) {
        m_ci_loadstate = 1;
        if (logo != nullptr) logo->SetSpeed(0.0f);
        Play_StartBtn_Ani();
    }
    if (m_ci_loadstate == 1 && load2_end) {
        m_ci_loadstate = 2;
        if (logo != nullptr) logo->SetSpeed(1.0f);
    }
    if (m_ci_loadstate != 2 || (logo != nullptr && logo->IsPlaying())) return;

    // The consent gate: a Korean player accepts the terms once; everyone else is not asked.
    Account* account = Account::Instance();
    const bool servicesUp = load1_end && load2_end;
    if (account->IsOnPrivacy() == 0) {
        if (text::CurrentLocalization().Language() == "KR") {
            if (engine::Object* terms = m_termsObj.Get(); terms != nullptr && !terms->ActiveSelf()) terms->SetActive(true);
            FollowScrollBars();
            return;
        }
        if (!servicesUp) return;
        account->IsOnPrivacy(1);
    } else if (!servicesUp) {
        return;
    }
    StartNext();
}

void StartManager::Play_StartBtn_Ani() {
    // The service loader's first step runs at once: it waits for the profile before the flag is
    // cleared and the data loader begins.
    StartRoutine(StartBtn_Ani());
    Account::Instance()->isLoadDelay = false;
    StartRoutine(loader.LoadData());
}

engine::Routine StartManager::WaitForProfile() {
    Account* account = Account::Instance();
    float waited = 0.0f;
    while (!account->isLoadDelay) {
        if (waited > kProfileWaitLimitSeconds) {
            logging::Error("StartManager > the profile was not ready after {0} s: the start goes on without it",
                           kProfileWaitLimitSeconds);
            break;
        }
        co_await engine::Wait::NextFrame();
        waited += engine::Time::RealDeltaTime();
    }
}

engine::Routine StartManager::StartBtn_Ani() {
    // 0: the sound, then the profile.
    SoundManager* sound = SoundManager::Instance();
    if (!sound->IsInitialized()) sound->Initialize();
    AskForScaleUpdate(m_uiroot.Get());
    load1_end = true;
    co_await WaitForProfile();

    // 1: play time, the popup's sounds, the ranking refresh, thresholds, the brick pools.
    Account* account = Account::Instance();
    account->isLoadDelay = false;
    account->m_playtime_checkstart = true;
    m_buttonVolume = sound->IsEffectOn() ? 1.0f : 0.0f;
    loader.CloseOverlay();
    if (rankingRefresh.isDue && rankingRefresh.isDue(*account, DateTime::Now(), device::Current().IsInternetReachable())) {
        account->isSendRankingList = true;
        if (rankingRefresh.send) rankingRefresh.send();
    }
    GameRun::LoadThresholds();
    GameRun::CreateBrickPools();
    co_await engine::Wait::Seconds(kStepSeconds);

    // 2: the day state, the ball and effect pools, the store, the purchase report's resend, the
    // nickname word lists and the support name.
    if (GlobalVariables* days = kept.globalVariables) {
        if (!days->IsInitialized()) days->Initialize();
    } else {
        logging::Warning("StartManager > no day state this run");
    }
    GameRun::CreateBallAndEffectPools();
    if (StoreManager* store = kept.store) {
        store->Initialize(std::vector<std::string>(GlobalDefine::IAP_PRODUCT_IDS.begin(), GlobalDefine::IAP_PRODUCT_IDS.end()),
                          std::vector<std::string>(GlobalDefine::IAP_PRODUCT_PACKAGE_IDS.begin(),
                                                   GlobalDefine::IAP_PRODUCT_PACKAGE_IDS.end()));
    } else {
        logging::Warning("StartManager > no store this run");
    }
    AdMgr* ads = AdMgr::Instance();
    ads->LoadData_purchase();
    // The kept stage is checked once the stage is chosen (GameRun::TakeKeptStage in StartNext).
    account->GetFilterList();
    if (account->UserID().empty()) ads->start_CsNameCreate();
    co_await engine::Wait::Seconds(kStepSeconds);

    // 3 and 4: the hit score pool, then the balls of the skin in use.
    GameRun::CreateHitScorePool();
    co_await engine::Wait::Seconds(kStepSeconds);
    GameRun::CreateBallPool();
    co_await engine::Wait::Seconds(kStepSeconds);

    // 5: the mission table.
    if (DBMgr* missions = kept.missions) {
        missions->Initialize();
        missions->LoadDataBase();
    } else {
        logging::Warning("StartManager > no mission table this run");
    }
    co_await engine::Wait::Seconds(kStepSeconds);

    // 6: the texts' language from the device, the PC test, the ads, the cached labels.
    text::Localization& texts = text::CurrentLocalization();
    texts.SetLanguage("US");
    texts.SetLanguage(LanguageChoice::StartLanguage(device::Current().Locale(), texts));
    account->m_IsPCPlay = device::Current().HasSystemFeature(kPcFeature);
    ads->StartAdsLoad();
    account->m_LastLanguage = texts.Language();
    account->Set_LocalLize();
    co_await engine::Wait::Seconds(kStepSeconds);

    // 7: the ranking refresh ends on every outcome (answer, time-out, no connection).
    if (account->isSendRankingList) co_await engine::Wait::Until([account] { return !account->isSendRankingList; });
    load2_end = true;
    co_await engine::Wait::NextFrame();
}

void StartManager::StartNext() {
    if (scene_pass) return;
    scene_pass = true;
    Account* account = Account::Instance();
    if (launchRequest) {
        // The command line chose; a fresh profile has had its first start all the same.
        account->m_firstAttendance = false;
        const PlayMode mode = PlayModeOf(launchRequest->gameMode);
        logging::Info("StartManager > the launch asks for {0}", mode == PlayMode::Stage
                                                                    ? "stage " + std::to_string(launchRequest->stage)
                                                                    : std::string(mode == PlayMode::Classic ? "classic mode"
                                                                                                            : "hundred-ball mode"));
        GameRun::EnterGame(mode, launchRequest->stage);
        return;
    }
    if (account->m_firstAttendance) {
        account->m_firstAttendance = false;
        constexpr int kFirstStage = 1;
        FirebaseMgr::Instance()->FirebaseLog("stage" + StageIdText(kFirstStage) + "_start");
        GameRun::EnterGame(PlayMode::Stage, kFirstStage);
        return;
    }
    // The lobby offers to continue a stage that was left unfinished.
    AdMgr::Instance()->LoadData_stage();
    engine::Scenes::LoadScene(kTitleScene);
}

void StartManager::ShowTick(const char* box, bool shown) {
    engine::Object* terms = m_termsObj.Get();
    engine::Object* tick =
        terms != nullptr ? terms->Find("Group_Content/Sprite_Background/" + std::string(box) + "/box/check") : nullptr;
    if (tick != nullptr) tick->SetActive(shown);
}

void StartManager::PlayButtonSound() const {
    if (m_buttonVolume > 0.0f && SoundManager::Exists()) {
        SoundManager::Instance()->PlayEffect(SoundManager::EffectType::sound_btn_nomal);
    }
}

void StartManager::OnTermsDefault() {
    PlayButtonSound();
    m_IsTerms = !m_IsTerms;
    ShowTick("terms/terms_default", m_IsTerms);
    if (!m_IsTerms || !m_IsPrivacy) return;
    Account::Instance()->IsOnPrivacy(1);
    StartNext();
    FirebaseMgr::Instance()->FirebaseLog("terms");
}

void StartManager::OnPrivacyDefault() {
    PlayButtonSound();
    m_IsPrivacy = !m_IsPrivacy;
    ShowTick("privacy/privacy_default", m_IsPrivacy);
    if (!m_IsTerms || !m_IsPrivacy) return;
    Account::Instance()->IsOnPrivacy(1);
    StartNext();
    FirebaseMgr::Instance()->FirebaseLog("terms");
}

void StartManager::OpenLink_policyko() { OpenLink("links.privacyPolicyKorean"); }
void StartManager::OpenLink_serviceko() { OpenLink("links.termsOfServiceKorean"); }

float StartManager::ThumbY(float value) {
    if (value <= 0.0f) return -64.0f;
    if (value >= 1.0f) return -320.0f;
    return -64.0f - 256.0f * value;
}

void StartManager::Scroll_Term(float value) {
    if (engine::Object* thumb = m_scroll_term_bar.Get()) thumb->SetLocalPosition({0.0f, ThumbY(value), 0.0f});
}

void StartManager::Scroll_Privacy(float value) {
    if (engine::Object* thumb = m_scroll_privacy_bar.Get()) thumb->SetLocalPosition({0.0f, ThumbY(value), 0.0f});
}

void StartManager::FollowScrollBars() {
    Scroll_Term(ScrollValue(m_scroll_term.Get(), m_scroll_term_travel));
    Scroll_Privacy(ScrollValue(m_scroll_privacy.Get(), m_scroll_privacy_travel));
}
