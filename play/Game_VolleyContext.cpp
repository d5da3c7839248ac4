// Game: the volley's and the aim's view of the controller. GameBallContext answers what the ball
// layer asks of the game (the turn's counts, the states, the item bars and badges, the screen's
// shape); ConnectBallLayer hands it, the flight's context and the board to the volley and the aim.
// The forwards keep the design names on the controller for the buttons and touch panel of the
// scene and for the turn loop's callers.

#include <memory>

#include "ball/AimContext.h"
#include "ball/flight/BallFlightContext.h"
#include "ball/VolleyContext.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "platform/ui/Collider.h"
#include "platform/ui/Tween.h"
#include "play/Game.h"
#include "play/SceneRefs.h"

using scene_refs::PlayTween;
using scene_refs::RestartFade;

class GameBallContext : public VolleyContext, public AimContext {
public:
    explicit GameBallContext(Game& game) : game(game) {}

    // ---- VolleyContext ----
    int& basicBallCount() override { return game.basicBallCount; }
    int& arrivedballcount() override { return game.arrivedballcount; }
    int& touchgroundcount() override { return game.touchgroundcount; }
    bool& isresetclick() override { return game.isresetclick; }
    bool isballreturn() const override { return game.isballreturn; }
    bool BallsGather() const override { return game.state == Game::State::Waiting; }
    bool SceneReleased() const override { return game.sceneReleased; }
    engine::RoutineHandle StartRoutine(engine::Routine routine) override { return game.StartRoutine(std::move(routine)); }

    void ChangePanelGameMode() override { game.ChangePanelGameMode(); }
    void OnVolleyStarts() override {
        game.StopTutorialGuide();
        game.StartRoutine(game.ProcessFire2());
        PlayTween(game.changeairplane_tweenalpha_R, 1.0f, 0.0f);
        PlayTween(game.changeairplane_tweenalpha_L, 1.0f, 0.0f);
        game.RefreshWarning(false, false, false, true);
        if (engine::Object* cover = game.m_Button_Shop_cover.Get()) cover->SetActive(true);
    }
    void OnFiringEnds() override { game.ChangeState(Game::State::Waiting); }
    void ResetTurnScore() override {
        game.currentturn_addscore = 0;
        game.addscore = 10;
    }
    void ReturnToItemBar() override {
        game.isballplus_changepanel = false;
        game.StartRoutine(game.ChangeBtnPlay2());
    }
    void HandTurnToReady() override { game.ChangeState(Game::State::Ready); }

    void ShowArrivedCount() override { game.ShowBallCountBadges(game.arrivedballcount); }
    void ShowBallCountBadgesAt(float x) override {
        RestartFade(game.changeairplane_tweenalpha_R);
        RestartFade(game.changeairplane_tweenalpha_L);
        game.PlaceBadgesAt(x);
    }
    void PlaceBallCountBadgesAt(float x) override { game.PlaceBadgesAt(x); }
    void EnableInFlightButtons(bool enabled) override {
        if (ui::Collider* reset = game.ballresetBtn.Get()) reset->SetEnabled(enabled);
        if (ui::Collider* turnBack = game.ballreturnBtn.Get()) turnBack->SetEnabled(enabled);
    }
    void BlockInput(bool blocked) override {
        if (engine::Object* cover = game.noclickobj.Get()) cover->SetActive(blocked);
    }

    float fY_Reverse() const override { return game.fY_Reverse; }
    int aosapi() const override { return game.aosapi; }
    engine::Object* TutorialGuideLine() const override { return game._turorialguild_line.Get(); }

    // ---- AimContext ----
    bool AimIsOpen() const override { return game.state == Game::State::Control; }
    engine::Camera* UICamera() override {
        if (!game.uiCamera) {
            // The scene's UI camera, found once when the scene did not hand it over.
            if (engine::Object* camera = engine::FindObject("UICamera")) game.uiCamera = camera->GetComponent<engine::Camera>();
        }
        return game.uiCamera.Get();
    }
    bool ItemBarShown() const override {
        const engine::Object* itemBar = game.btngroup1.Get();
        return itemBar != nullptr && itemBar->ActiveSelf();
    }
    bool BoosterRuns() const override { return game.isitem || game.islinedestroy_aniplay; }
    bool isthunder() const override { return game.isthunder; }
    void EnableBoosterButtons(bool enabled) override {
        for (ui::Collider* collider : {game.ballthunderbtn.Get(), game.ballplusbtn.Get(), game.ballplusbtn_ad.Get(),
                                       game.linedestroy_btn.Get()}) {
            if (collider != nullptr) collider->SetEnabled(enabled);
        }
    }
    void HideTutorialFinger() override {
        if (engine::Object* finger = game.tutorial_finger.Get(); finger != nullptr && finger->ActiveSelf()) finger->SetActive(false);
    }
    void RestartAim() override { game.ChangeState(Game::State::Control); }
    float fY() const override { return game.fY; }

private:
    Game& game;
};

void Game::ConnectBallLayer() {
    auto context = std::make_unique<GameBallContext>(*this);
    volley.Connect(*context, board, aim);
    aim.Connect(*context, board, volley);
    ballContext = std::move(context);
    flightContext = MakeFlightContext();
    volley.SetFlightContext(*flightContext);
}

// The swap of the button bars when a volley starts: the item bar folds away, the in-flight bar
// unfolds, its buttons taking presses once it stands.
engine::Routine Game::ProcessFire2() {
    engine::Object* itemBar = btngroup1.Get();
    if (itemBar != nullptr && itemBar->ActiveSelf()) {
        PlayTween(btngroup1_tweenscale, engine::Vec3::One(), engine::Vec3(1.0f, 0.0f, 1.0f));
        PlayTween(btngroup1_tweenalpha, 1.0f, 0.0f);
    }
    co_await engine::Wait::Seconds(0.2f);
    if (engine::Object* bar = btngroup1.Get()) bar->SetActive(false);
    if (engine::Object* bar = btngroup2.Get()) bar->SetActive(true);
    ballContext->EnableInFlightButtons(false);
    co_await engine::Wait::Seconds(0.001f);
    PlayTween(btngroup2_tweenscale, engine::Vec3(1.0f, 0.0f, 1.0f), engine::Vec3::One());
    PlayTween(btngroup2_tweenalpha, 0.0f, 1.0f);
    co_await engine::Wait::Seconds(0.205f);
    ballContext->EnableInFlightButtons(true);
    co_await engine::Wait::NextFrame();
}

void Game::OnPress(bool pressed) { aim.OnPress(pressed); }
void Game::CalCulateFireBallCount() { volley.CalCulateFireBallCount(); }
void Game::ChangeBallSize() { volley.ChangeBallSize(); }
void Game::BallReset() { volley.BallReset(); }
void Game::BallAccelBoost() { volley.BallAccelBoost(); }
