// Game: the hint finger on the ball-collect button and the aiming guide of the first stages. Each
// object is made from its template the first time it is needed and shown or hidden after that.

#include <cmath>

#include "ball/guide/AimAngle.h"
#include "board/effects/EffectPlaySound.h"
#include "board/pools/ResourceManager.h"
#include "core/sound/SoundManager.h"
#include "platform/engine/Templates.h"
#include "platform/log/Log.h"
#include "platform/ui/Widget.h"
#include "play/Game.h"
#include "play/SceneRefs.h"

namespace {

// The guide line stops this far (in line units) short of the target's centre, at the mark's rim.
constexpr float kGuideLineShortfall = 65.0f;

engine::Object* MakeEffect(const char* name, engine::Object* parent) {
    const engine::Template* effect = ResourceManager::Load<engine::Template>("Prefab/Effect", name);
    if (effect == nullptr) return nullptr;
    return engine::Instantiate(*effect, parent);
}

}  // namespace

void Game::Check_Finger_ReturnAni(bool changestate) {
    if (!changestate) {
        _fingerobj_return_state = false;
        _fingerobj_return_starttime = 0.0f;
        scene_refs::SetActive(_fingerobj_return, false);
        return;
    }
    if (_fingerobj_return_state) return;
    _fingerobj_return_state = true;
    if (engine::Object* finger = _fingerobj_return.Get()) {
        finger->SetActive(true);
        return;
    }
    ui::Collider* button = ballresetBtn.Get();
    engine::Object* finger = button != nullptr ? MakeEffect("finger", button->GetObject()) : nullptr;
    if (finger == nullptr) return;
    _fingerobj_return = finger;
    if (auto* sound = finger->GetComponentInChildren<EffectPlaySound>(true)) {
        sound->volume = SoundManager::Instance()->IsEffectOn() ? 1.0f : 0.0f;
    }
}

void Game::StartTutorialGuide(int stagenum) {
    if (stagenum < 1 || stagenum > static_cast<int>(_tutorialguide_stage.size())) return;
    engine::Object* marker = _tutorialguide_stage[static_cast<std::size_t>(stagenum - 1)].Get();
    engine::Object* pivot = _turorialguild_line_Angle.Get();
    if (marker == nullptr || pivot == nullptr) {
        logging::WriteOnce(logging::Level::Warning, "Game.StartTutorialGuide: the scene has no aiming-guide markers");
        return;
    }
    _tutorialguile_state = true;
    engine::Object* target = ShowGuidePiece(_tutorialguile_target, "fx_target", marker);
    engine::Object* line = ShowGuidePiece(_tutorialguile_target_line, "fx_target_line", pivot);
    if (target == nullptr) return;

    const engine::Vec3 from = pivot->WorldPosition();
    const engine::Vec3 to = target->WorldPosition();
    pivot->SetLocalRotation(AimAngle::OfVector({to.x - from.x, to.y - from.y}));
    // World distance to line units, as the aim sizes its own line; a board squeezed to a wide screen
    // shortens it with the board.
    float length = engine::Distance(from, to) * aim.muzzleDotScaleFactor;
    if (fY < 1.0f) length *= fY;
    if (ui::Widget* drawn = line != nullptr ? line->GetComponent<ui::Widget>() : nullptr) {
        drawn->SetHeight(std::trunc(length - kGuideLineShortfall));
    }
}

void Game::StopTutorialGuide() {
    if (!_tutorialguile_state) return;
    scene_refs::SetActive(_tutorialguile_target, false);
    scene_refs::SetActive(_tutorialguile_target_line, false);
}

engine::Object* Game::ShowGuidePiece(engine::Ref<engine::Object>& piece, const char* name, engine::Object* parent) {
    if (engine::Object* made = piece.Get()) {
        // A second start on another stage's marker moves the mark there.
        if (made->Parent() != parent) made->SetParent(parent, false);
        made->SetActive(true);
        return made;
    }
    piece = MakeEffect(name, parent);
    return piece.Get();
}
