/*
 * Scene calls are passed straight on to the engine that is current at the time of the call;
 * nothing is stored here, so a scene has to be registered while the engine that will load it is
 * current.
 */
#include "platform/engine/Scenes.h"

#include "platform/engine/Engine.h"

namespace engine {

void Scenes::Register(const std::string& name, std::function<void()> builder) {
    Engine::Current().RegisterScene(name, std::move(builder));
}
bool Scenes::IsRegistered(const std::string& name) { return Engine::Current().IsSceneRegistered(name); }
bool Scenes::LoadScene(const std::string& name) { return Engine::Current().LoadScene(name); }
SceneLoadHandle Scenes::LoadSceneAsync(const std::string& name) { return Engine::Current().LoadSceneAsync(name); }
const std::string& Scenes::ActiveSceneName() { return Engine::Current().ActiveSceneName(); }

}  // namespace engine
