#include "ui/lobby/StageMap.h"

#include <utility>

#include "platform/engine/Object.h"
#include "platform/log/Log.h"

StageMap* StageMap::Build(engine::Object& parent, engine::Vec2, std::function<void(int stage)> onStage) {
    logging::WriteOnce(logging::Level::Info, "StageMap.Build: the stage map is not built yet");
    engine::Object* panel = engine::CreateObject("Panel_Map", &parent);
    engine::CreateObject("Drag contents", panel);
    StageMap* map = panel->AddComponent<StageMap>();
    map->onStage = std::move(onStage);
    return map;
}

void StageMap::PlaceAllRows() {}
void StageMap::ScrollToProgress(const LobbyLayout&) {}
void StageMap::Refresh() {}
bool StageMap::WasDragged() const { return false; }
engine::Vec3 StageMap::FirstStageFingerPosition() const { return {0.0f, 0.0f, 0.0f}; }
engine::Object* StageMap::ScrollPanel() const { return GetObject(); }
