#pragma once
// Scenes are built by code and loaded by name. A load takes effect in the scene-load step of a later
// frame: every object of the old scene that is not kept is torn down first, then the new scene's
// builder runs.

#include <functional>
#include <memory>
#include <string>

namespace engine {

// The progress of an asynchronous load. Progress climbs to 0.9 and stays there while activation is
// not allowed; once allowed, the scene is swapped in the next scene-load step and IsDone() is true.
class SceneLoad {
public:
    explicit SceneLoad(std::string sceneName) : name(std::move(sceneName)) {}

    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    bool AllowActivation() const { return allowActivation; }
    void SetAllowActivation(bool allow) { allowActivation = allow; }
    const std::string& SceneName() const { return name; }

private:
    friend class Engine;
    std::string name;
    float progress = 0.0f;
    bool allowActivation = true;
    bool done = false;
};

using SceneLoadHandle = std::shared_ptr<SceneLoad>;

class Scenes {
public:
    static void Register(const std::string& name, std::function<void()> builder);
    static bool IsRegistered(const std::string& name);
    // False (with a log line) for a scene that is not registered.
    static bool LoadScene(const std::string& name);
    // nullptr (with a log line) for a scene that is not registered.
    static SceneLoadHandle LoadSceneAsync(const std::string& name);
    static const std::string& ActiveSceneName();
};

}  // namespace engine
