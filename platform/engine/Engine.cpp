/*
 * Drives the game world frame by frame and owns its objects through the root list, each object
 * owning its children. Component lists and the destroy queue only refer to these objects. Changes
 * are mostly requested first and carried out at a fixed point: a scene load waits for the next
 * frame's load step, a destroyed object is marked at once but freed at teardown, and creation
 * hooks inside a build wait until that build ends. Whenever a component's ability to act changes,
 * Relist must run, since the frame walks visit only listed components.
 */
#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/engine/HookGuard.h"
#include "platform/engine/MainLoopDispatcher.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

// Head of a chain of engines linked through `previous`; the newest one made is in front.
Engine* current = nullptr;

}  // namespace

Engine::Engine() : previous(current) { current = this; }

Engine::~Engine() {
    // Routine frames and pending calls may hold handles to objects: they go first.
    routines.StopEverything();
    delayedCalls = DelayedCalls();
    pendingCreate.clear();
    buildStack.clear();
    // These lists hold raw component pointers, so they are emptied before `roots` frees the
    // objects that own the components.
    beginList.Clear();
    frameList.Clear();
    lateFrameList.Clear();
    components.clear();
    destroyedThisFrame.clear();
    roots.clear();
    MainLoopDispatcher::Clear();
    if (current == this) current = previous;
}

Engine& Engine::Current() {
    if (current == nullptr) {
        logging::Warning("Engine.Current > no engine was made; a spare one is used");
        static Engine* spare = new Engine();
        // The constructor has already made the spare current on the first pass; this assignment
        // matters only if the static already exists and nothing is current.
        if (current == nullptr) current = spare;
    }
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Step(kHeadlessFrameSeconds);
}

void Engine::Step(float realDelta) {
    // One frame, in this order. Every subsystem relies on it; platform/engine/README.md says why.
    //  1. The clocks advance; input is polled and app events (focus, pause) are delivered; then
    //     the answers that outside services posted to the main loop since the last frame run.
    //  2. Scene-load progress: a due load tears the old scene down, then builds the new one.
    //  3. OnBegin of components not yet begun.
    //  4. OnFrame of active components, in creation order.
    //  5. Routines whose waits are over, in start order.
    //  6. Delayed calls that are due.
    //  7. OnLateFrame of active components, in creation order; then the routines that wait for
    //     the end of the frame.
    //  8. Teardown of the objects destroyed this frame (OnTeardown), which are then freed.
    //  9. Drawing (the renderer's hook; nothing headless).
    // Steps 3, 4 and 7 see only components made before this frame began.
    clock.Advance(realDelta);
    const std::int64_t frame = clock.FrameCount();
    PollInput();
    MainLoopDispatcher::RunPending();

    ProgressSceneLoad();

    // The lists hold only the components that can act now (enabled, created, on an active object
    // not destroyed), in creation order; a hook that switches others on or off changes what the
    // rest of the walk visits.
    beginList.Walk([this, frame](Component* component) {
        if (component->firstFrame > frame) return;
        // Set before the hook runs, so Relist takes the component off the begin list and OnBegin
        // is not repeated even if it throws. A component skipped above for its firstFrame stays
        // listed for a later frame.
        component->begun = true;
        Relist(component);
        detail::RunGuarded("OnBegin", component, [component] { component->OnBegin(); });
    });

    frameList.Walk([frame](Component* component) {
        // A component switched on during this walk may be listed here without having begun; it
        // waits until OnBegin has run in the next frame's begin step.
        if (component->firstFrame > frame || !component->begun) return;
        detail::RunGuarded("OnFrame", component, [component] { component->OnFrame(); });
    });

    routines.ResumeDue(clock.GameTime(), clock.RealTime(), frame);

    delayedCalls.RunDue(clock.GameTime());

    lateFrameList.Walk([frame](Component* component) {
        if (component->firstFrame > frame || !component->begun) return;
        detail::RunGuarded("OnLateFrame", component, [component] { component->OnLateFrame(); });
    });
    routines.ResumeEndOfFrame();

    TearDownDestroyed();

    if (drawHook) drawHook();
}

// The one test for whether a component may receive frame hooks and app events. `created` is false
// until RunCreateHooks, so nothing reaches a component before its OnCreate.
bool Engine::TakesFrameHooks(const Component* component) {
    const Object* owner = component->owner;
    return component->created && component->enabled && owner->activeInHierarchy && !owner->destroyed;
}

namespace {

// One bit per list, combined in the component's listedIn: a component on both the begin and frame
// lists has 1 | 2 = 3.
enum ListBit : std::uint8_t { kBeginList = 1, kFrameList = 2, kLateFrameList = 4 };

}  // namespace

// Works out membership from the present state, so calling it again without a change does nothing.
// Call it after changing anything that TakesFrameHooks, `begun` or frameHooks feeds into.
void Engine::Relist(Component* component) {
    const bool acts = TakesFrameHooks(component);
    SetListed(component, kBeginList, acts && !component->begun, beginList);
    SetListed(component, kFrameList, acts && (component->frameHooks & detail::kOnFrameHook) != 0, frameList);
    SetListed(component, kLateFrameList, acts && (component->frameHooks & detail::kOnLateFrameHook) != 0,
              lateFrameList);
}

void Engine::SetListed(Component* component, std::uint8_t list, bool listed, FrameList& onList) {
    // FrameList::Add does not look for duplicates, so this bit test is what keeps a component from
    // being listed twice.
    if (((component->listedIn & list) != 0) == listed) return;
    if (listed) {
        onList.Add(component, component->sequence);
        component->listedIn = static_cast<std::uint8_t>(component->listedIn | list);
    } else {
        onList.Remove(component->sequence);
        // Clears just this list's bit: 7 with the frame bit 2 removed becomes 5.
        component->listedIn = static_cast<std::uint8_t>(component->listedIn & ~list);
    }
}

// Compares the polled state with what was last delivered, so components hear of changes only, not
// of the state every frame. If both changed, focus is sent before pause.
void Engine::PollInput() {
    inputState.BeginFrame();
    if (inputSource != nullptr) inputSource->Poll(clock.FrameCount(), inputState);
    if (inputState.HasFocus() != deliveredFocus) SendAppFocus(inputState.HasFocus());
    if (inputState.IsPaused() != deliveredPause) SendAppPause(inputState.IsPaused());
}

void Engine::SendAppPause(bool paused) {
    // The delivered value and the input state are brought in line before the hooks run, so the
    // next PollInput does not send the same event again unless the source reports a change.
    deliveredPause = paused;
    inputState.SetPaused(paused);
    // Walks by index and reads the size again each time, because a hook may create components and
    // so make the vector reallocate. Destroyed ones stay in it until teardown and are filtered out
    // below.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i];
        if (!TakesFrameHooks(component)) continue;
        detail::RunGuarded("OnAppPause", component, [component, paused] { component->OnAppPause(paused); });
    }
}

void Engine::SendAppFocus(bool hasFocus) {
    deliveredFocus = hasFocus;
    inputState.SetFocus(hasFocus);
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i];
        if (!TakesFrameHooks(component)) continue;
        detail::RunGuarded("OnAppFocus", component, [component, hasFocus] { component->OnAppFocus(hasFocus); });
    }
}

void Engine::Quit() {
    // Set first, so QuitRequested already answers true inside OnAppQuit.
    quitRequested = true;
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i];
        if (!TakesFrameHooks(component)) continue;
        detail::RunGuarded("OnAppQuit", component, [component] { component->OnAppQuit(); });
    }
}

void Engine::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        logging::Warning("Engine.SetScreenSize > refused {0}x{1}", width, height);
        return;
    }
    screenWidth = width;
    screenHeight = height;
}

// ---- scenes ----

void Engine::RegisterScene(const std::string& name, std::function<void()> builder) {
    // Registering a name again replaces its builder.
    sceneBuilders[name] = std::move(builder);
}

bool Engine::IsSceneRegistered(const std::string& name) const { return sceneBuilders.count(name) > 0; }

// Only records the request; the swap happens in ProgressSceneLoad, so the caller's objects survive
// this call. The latest request wins: this one drops a pending async load, and LoadSceneAsync
// drops a pending name.
bool Engine::LoadScene(const std::string& name) {
    if (!IsSceneRegistered(name)) {
        logging::Error("Scenes.LoadScene > no scene named {0}", name);
        return false;
    }
    if (pendingAsyncLoad) {
        logging::Warning("Scenes.LoadScene > {0} replaces the pending load of {1}", name,
                         pendingAsyncLoad->SceneName());
        pendingAsyncLoad.reset();
    }
    pendingSceneName = name;
    return true;
}

SceneLoadHandle Engine::LoadSceneAsync(const std::string& name) {
    if (!IsSceneRegistered(name)) {
        logging::Error("Scenes.LoadSceneAsync > no scene named {0}", name);
        return nullptr;
    }
    pendingSceneName.clear();
    // Replaces an earlier async load too; a handle to that one still held elsewhere is no longer
    // advanced.
    pendingAsyncLoad = std::make_shared<SceneLoad>(name);
    return pendingAsyncLoad;
}

void Engine::ProgressSceneLoad() {
    if (!pendingSceneName.empty()) {
        // Taken out before the swap, so that a LoadScene made by a builder or teardown hook is
        // kept for the next frame. The explicit clear is needed because a moved-from string has no
        // guaranteed content.
        std::string name = std::move(pendingSceneName);
        pendingSceneName.clear();
        SwapScene(name);
        return;
    }
    if (!pendingAsyncLoad) return;
    // Loading takes two frames; the scene is then held at 0.9 until activation is allowed.
    SceneLoadHandle load = pendingAsyncLoad;
    // From 0 the steps give 0.45 and then 0.9, where min holds it while activation is not allowed.
    load->progress = std::min(0.9f, load->progress + 0.45f);
    if (load->progress >= 0.9f && load->allowActivation) {
        // Released before the swap so that a load requested during it is not wiped; the local
        // handle keeps this one alive. `done` is set last, when the new scene is already built.
        pendingAsyncLoad.reset();
        SwapScene(load->name);
        load->progress = 1.0f;
        load->done = true;
    }
}

void Engine::SwapScene(const std::string& name) {
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (!roots[i]->kept) Destroy(roots[i].get());
    }
    // Frees the old scene now instead of at the end of the frame, so the builder starts with only
    // the kept roots and whatever teardown hooks made.
    TearDownDestroyed();
    activeSceneName = name;
    auto builder = sceneBuilders.find(name);
    if (builder != sceneBuilders.end() && builder->second) Build(builder->second);
}

void Engine::Build(const std::function<void()>& builder) {
    BeginBuild(true);
    builder();
    EndBuild();
}

// ---- templates ----

void Engine::RegisterTemplate(const std::string& path, std::function<Object*(Object*)> builder) {
    Template& entry = templates[path];
    entry.path = path;
    std::size_t slash = path.find_last_of('/');
    // The name is what follows the last slash: "ui/Button" gives "Button", and a path without a
    // slash is used whole.
    entry.name = slash == std::string::npos ? path : path.substr(slash + 1);
    entry.builder = std::move(builder);
}

const Template* Engine::FindTemplate(std::string_view path) const {
    auto found = templates.find(path);
    return found == templates.end() ? nullptr : &found->second;
}

std::vector<std::string> Engine::TemplatePaths(std::string_view prefix) const {
    std::vector<std::string> paths;
    // The map is sorted, so the paths sharing a prefix lie side by side: start at the first key
    // not below the prefix and stop at the first that lacks it. An empty prefix yields every path.
    for (auto at = templates.lower_bound(prefix); at != templates.end() && at->first.starts_with(prefix); ++at) {
        paths.push_back(at->first);
    }
    return paths;
}

Object* Engine::Instantiate(const Template& source, Object* parent) {
    // Creation hooks are held back until EndBuild, so OnCreate already sees the final parent and
    // the "(Clone)" name set below.
    BeginBuild(true);
    Object* root = source.builder ? source.builder(parent) : nullptr;
    if (root != nullptr) {
        // Covers a builder that did not place its root under the parent it was given.
        if (root->parent != parent) root->SetParent(parent, false);
        root->name = source.name + "(Clone)";
    }
    EndBuild();
    if (root == nullptr) logging::Warning("Instantiate > the template {0} made nothing", source.path);
    return root;
}

// ---- objects ----

Object* Engine::CreateObject(std::string name, Object* parent) {
    auto object = std::unique_ptr<Object>(new Object(*this, std::move(name)));
    // The raw pointer stays valid when ownership moves into the parent's children or the roots.
    Object* made = object.get();
    made->parent = parent;
    if (parent != nullptr) {
        made->activeInHierarchy = parent->activeInHierarchy;
        // Made under an object that is going away: it goes with it.
        made->destroyed = parent->destroyed;
        parent->children.push_back(std::move(object));
    } else {
        roots.push_back(std::move(object));
    }
    return made;
}

// Marks the whole subtree now but queues only its top object, since the descendants are freed
// along with it. Destroying null or an already marked object does nothing.
void Engine::Destroy(Object* object) {
    if (object == nullptr || object->destroyed) return;
    MarkDestroyed(object);
    destroyedThisFrame.emplace_back(object);
    if (object->placementListeners > 0) object->NotifyPlacementChanged();
}

void Engine::MarkDestroyed(Object* object) {
    // Must come before Relist, which then sees a component that cannot act and takes it off the
    // frame lists. Routines and delayed calls also stop here, so none of them runs between the
    // marking and teardown.
    object->destroyed = true;
    for (const auto& component : object->components) {
        Relist(component.get());
        if (component->runningRoutines > 0) routines.StopAllOf(component.get());
        delayedCalls.CancelAllOf(component.get());
    }
    for (std::size_t i = 0; i < object->children.size(); ++i) {
        Object* child = object->children[i].get();
        // A child already marked was destroyed earlier together with its own subtree, so it needs
        // no second visit.
        if (!child->destroyed) MarkDestroyed(child);
    }
}

// Works in three passes: hooks for every queued object, then removal from the component list, then
// freeing. While the hooks run, all queued objects therefore still exist and can look at each
// other.
void Engine::TearDownDestroyed() {
    if (destroyedThisFrame.empty()) return;
    // OnTeardown may destroy further objects: they join this loop.
    for (std::size_t i = 0; i < destroyedThisFrame.size(); ++i) {
        if (Object* object = destroyedThisFrame[i].Get()) TearDownHooks(object);
    }
    // Has to happen before the freeing loop, because it reads the owner through each component.
    std::erase_if(components, [](const Component* component) { return component->owner->destroyed; });
    for (std::size_t i = 0; i < destroyedThisFrame.size(); ++i) {
        Object* object = destroyedThisFrame[i].Get();
        if (object == nullptr) continue;
        auto& siblings = SiblingsOf(object);
        auto at = std::find_if(siblings.begin(), siblings.end(),
                               [object](const std::unique_ptr<Object>& sibling) { return sibling.get() == object; });
        if (at != siblings.end()) {
            // The parent's count includes this subtree's listeners: freeing a child that has 3
            // passes -3 to the parent.
            if (object->parent != nullptr && object->placementListeners > 0) {
                object->parent->AddPlacementListeners(-object->placementListeners);
            }
            // Held in a local so that the object is destructed after it has left the sibling list,
            // not in the middle of the erase.
            std::unique_ptr<Object> freed = std::move(*at);
            siblings.erase(at);
        }
    }
    destroyedThisFrame.clear();
}

void Engine::TearDownHooks(Object* object) {
    // When a child and later its parent are destroyed in one frame, the child is reached twice:
    // from the queue and through the parent. This flag keeps its hooks to one run.
    if (object->tornDown) return;
    object->tornDown = true;
    for (std::size_t i = 0; i < object->components.size(); ++i) {
        Component* component = object->components[i].get();
        // A component whose OnCreate never ran gets no OnTeardown either.
        if (component->created) detail::RunGuarded("OnTeardown", component, [component] { component->OnTeardown(); });
    }
    for (std::size_t i = 0; i < object->children.size(); ++i) TearDownHooks(object->children[i].get());
}

void Engine::KeepAcrossScenes(Object* object) {
    if (object == nullptr) return;
    if (object->parent != nullptr) {
        logging::Warning("KeepAcrossScenes > only root objects can be kept: {0}", object->Path());
        return;
    }
    // SwapScene reads this flag on roots only; children survive because their root does.
    object->kept = true;
}

Object* Engine::FindObject(std::string_view path) const {
    // "A/B/C" splits into the root name "A" and the rest "B/C". Root names need not be unique: if
    // one matching root lacks the rest, the search goes on with the next.
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (const auto& root : roots) {
        if (root->name != first || !root->activeInHierarchy || root->destroyed) continue;
        if (rest.empty()) return root.get();
        Object* found = root->Find(rest);
        if (found != nullptr && found->activeInHierarchy && !found->destroyed) return found;
    }
    return nullptr;
}

Object* Engine::Root(int index) const {
    if (index < 0 || index >= RootCount()) return nullptr;
    return roots[static_cast<std::size_t>(index)].get();
}

std::vector<std::unique_ptr<Object>>& Engine::SiblingsOf(Object* object) {
    return object->parent != nullptr ? object->parent->children : roots;
}

// ---- creation hooks ----

void Engine::RegisterComponent(Component* component) {
    // A component made during frame N (or between frames N and N + 1) takes part from frame N + 1.
    component->firstFrame = clock.FrameCount() + 1;
    // Incremented before use, so numbering starts at 1; FrameList::Walk uses 0 to mean that
    // nothing has been visited yet.
    component->sequence = ++lastSequence;
    components.push_back(component);
}

// Remembers how long the pending list is now; what lies beyond that mark when the build ends
// belongs to this build.
void Engine::BeginBuild(bool deferCreation) { buildStack.push_back({pendingCreate.size(), deferCreation}); }

// Runs the creation hooks of this build only. If the outer build left 5 pending and this one added
// 2, the last 2 are taken and the list shrinks back to 5.
void Engine::EndBuild() {
    BuildFrame frame = buildStack.back();
    buildStack.pop_back();
    if (frame.firstPending >= pendingCreate.size()) return;
    // Copied out and cut from the pending list before any hook runs, because a hook may itself
    // create components and append to that list.
    std::vector<Component*> built(pendingCreate.begin() + static_cast<std::ptrdiff_t>(frame.firstPending),
                                  pendingCreate.end());
    pendingCreate.resize(frame.firstPending);
    for (Component* component : built) {
        if (!component->owner->destroyed) RunCreateHooks(component);
    }
}

void Engine::RunOrDeferCreate(Component* component) {
    // Only the innermost build decides, so an ImmediateCreation guard overrides the deferring
    // build around it.
    if (!buildStack.empty() && buildStack.back().deferCreation) {
        pendingCreate.push_back(component);
    } else {
        RunCreateHooks(component);
    }
}

void Engine::RunCreateHooks(Component* component) {
    // Set before OnCreate so that Relist can already put the component on the lists; firstFrame
    // still holds back its frame hooks.
    component->created = true;
    Relist(component);
    detail::RunGuarded("OnCreate", component, [component] { component->OnCreate(); });
    const Object* owner = component->owner;
    // Checked after OnCreate, since that hook may have disabled the component or destroyed its
    // object. A throwing OnCreate does not prevent OnActivate.
    if (component->enabled && owner->activeInHierarchy && !owner->destroyed) {
        detail::RunGuarded("OnActivate", component, [component] { component->OnActivate(); });
    }
}

// Both ends look up the current engine, so the same engine must be current when the guard starts
// and when it ends.
Engine::ImmediateCreation::ImmediateCreation() { Engine::Current().BeginBuild(false); }
Engine::ImmediateCreation::~ImmediateCreation() { Engine::Current().EndBuild(); }

}  // namespace engine
