#pragma once
// engine::Engine: the driver of one game world (its objects, scenes, templates, routines, delayed
// calls, clocks, random source and input). One per process; each test makes its own. The frame
// order is written down in Engine::Step.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/DelayedCalls.h"
#include "platform/engine/FrameList.h"
#include "platform/engine/Object.h"
#include "platform/engine/RandomSource.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/input/InputState.h"

namespace engine {

class Engine {
public:
    static constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

    // Becomes the current engine; the one current before comes back when this one ends.
    Engine();
    // Frees every object without teardown hooks (send Quit() first for OnAppQuit).
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The current engine. Without one, a spare engine is made (with a warning) so that nothing
    // crashes.
    static Engine& Current();
    static bool HasCurrent();

    // Headless frames of exactly 1/60 s.
    void RunFrames(int count);
    // One frame of `realDelta` seconds of real time.
    void Step(float realDelta);

    // App events, delivered at once to every active and enabled component.
    void SendAppPause(bool paused);
    void SendAppFocus(bool hasFocus);
    // OnAppQuit to every active and enabled component; the main loop then stops.
    void Quit();
    bool QuitRequested() const { return quitRequested; }

    // Not owned; nullptr for none.
    void SetInputSource(input::InputSource* source) { inputSource = source; }
    const input::InputState& Input() const { return inputState; }
    input::InputState& MutableInput() { return inputState; }

    // Drawing, the last step of a frame; the renderer sets it (nothing headless).
    void SetDrawHook(std::function<void()> draw) { drawHook = std::move(draw); }

    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return screenWidth; }
    int ScreenHeight() const { return screenHeight; }

    Clock& GetClock() { return clock; }
    RandomSource& GetRandom() { return random; }
    detail::RoutineScheduler& Routines() { return routines; }
    DelayedCalls& Calls() { return delayedCalls; }

    // Scenes.
    void RegisterScene(const std::string& name, std::function<void()> builder);
    bool IsSceneRegistered(const std::string& name) const;
    bool LoadScene(const std::string& name);
    SceneLoadHandle LoadSceneAsync(const std::string& name);
    const std::string& ActiveSceneName() const { return activeSceneName; }
    // Runs `builder` as a scene builder now: OnCreate of what it makes runs after it returns.
    void Build(const std::function<void()>& builder);

    // Templates.
    void RegisterTemplate(const std::string& path, std::function<Object*(Object*)> builder);
    const Template* FindTemplate(std::string_view path) const;
    // The registered paths that start with `prefix`, in alphabetical order.
    std::vector<std::string> TemplatePaths(std::string_view prefix) const;
    Object* Instantiate(const Template& source, Object* parent);

    // Objects.
    Object* CreateObject(std::string name, Object* parent);
    void Destroy(Object* object);
    void KeepAcrossScenes(Object* object);
    Object* FindObject(std::string_view path) const;
    int RootCount() const { return static_cast<int>(roots.size()); }
    Object* Root(int index) const;
    // Every live component, in creation order.
    const std::vector<Component*>& AllComponents() const { return components; }
    // Components that can act now and have not begun, or that have OnFrame / OnLateFrame.
    std::size_t BeginListSize() const { return beginList.Size(); }
    std::size_t FrameListSize() const { return frameList.Size(); }
    std::size_t LateFrameListSize() const { return lateFrameList.Size(); }

    // Inside a builder: runs creation hooks at once until the guard ends (singletons use it).
    class ImmediateCreation {
    public:
        ImmediateCreation();
        ~ImmediateCreation();
        ImmediateCreation(const ImmediateCreation&) = delete;
        ImmediateCreation& operator=(const ImmediateCreation&) = delete;
    };

private:
    friend class Object;
    friend class Component;

    struct BuildFrame {
        std::size_t firstPending;
        bool deferCreation;
    };

    void BeginBuild(bool deferCreation);
    void EndBuild();
    void RegisterComponent(Component* component);
    void RunOrDeferCreate(Component* component);
    void RunCreateHooks(Component* component);
    // Puts the component on (or off) the frame lists after a change of whether it can act.
    void Relist(Component* component);
    void SetListed(Component* component, std::uint8_t list, bool listed, FrameList& onList);
    void MarkDestroyed(Object* object);
    void TearDownDestroyed();
    void TearDownHooks(Object* object);
    void ProgressSceneLoad();
    void SwapScene(const std::string& name);
    void PollInput();
    std::vector<std::unique_ptr<Object>>& SiblingsOf(Object* object);
    static bool TakesFrameHooks(const Component* component);

    Engine* previous = nullptr;
    Clock clock;
    RandomSource random;
    detail::RoutineScheduler routines;
    DelayedCalls delayedCalls;
    input::InputState inputState;
    input::InputSource* inputSource = nullptr;
    bool deliveredFocus = true;
    bool deliveredPause = false;
    std::function<void()> drawHook;
    int screenWidth = 720;
    int screenHeight = 1280;
    bool quitRequested = false;

    std::vector<std::unique_ptr<Object>> roots;
    std::vector<Component*> components;
    std::uint64_t lastSequence = 0;
    // Components that can act: not yet begun; with OnFrame; with OnLateFrame.
    FrameList beginList;
    FrameList frameList;
    FrameList lateFrameList;
    std::vector<Ref<Object>> destroyedThisFrame;
    std::vector<BuildFrame> buildStack;
    std::vector<Component*> pendingCreate;

    std::map<std::string, std::function<void()>> sceneBuilders;
    std::map<std::string, Template, std::less<>> templates;
    std::string activeSceneName;
    std::string pendingSceneName;
    SceneLoadHandle pendingAsyncLoad;
};

}  // namespace engine
