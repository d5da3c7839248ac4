#pragma once
// What a run of either executable draws and listens to: the sprite catalogue and the renderer
// over its canvas (none headless without a screenshot), the scripted input or the window's, the
// frame loop, and the last frame's screenshot.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "app/AppBasics.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/Canvas.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteCatalogue.h"

namespace app_basics {

class RunPresentation {
public:
    using Art = std::function<render::SpriteRecipes(render::FontSet* glyphs)>;

    // False (the script's fault already told) when the script file cannot be read.
    bool Start(engine::Engine& world, render::Canvas* canvas, const Art& art, const std::string& scriptFile,
               int screenWidth, int screenHeight) {
        if (canvas != nullptr) {
            catalogue = std::make_unique<render::SpriteCatalogue>(art(&canvas->Fonts()));
            canvas->UseCatalogue(*catalogue);
            renderer = std::make_unique<render::SceneRenderer>(*canvas, *catalogue);
            if (canvas->IsWindow()) world.SetDrawHook([this] { renderer->DrawFrame(); });
        }
        if (!scriptFile.empty()) {
            if (!script.LoadFile(scriptFile)) return false;
            world.SetInputSource(&script);
        } else if (canvas != nullptr && canvas->IsWindow()) {
            windowInput = std::make_unique<input::SdlInputSource>(
                input::ScreenMapping{canvas->DesignWidth(), canvas->DesignHeight(), screenWidth, screenHeight});
            world.SetInputSource(windowInput.get());
        }
        return true;
    }

    // `frames` frames (fewer than 0: until the window closes): headless at the engine's fixed step,
    // in a window at the real time passed and the target frame rate.
    void Run(engine::Engine& world, int frames, bool headless) {
        FrameTimer timer;
        for (int frame = 0; (frames < 0 || frame < frames) && !world.QuitRequested(); ++frame) {
            const float delta = headless ? engine::Engine::kHeadlessFrameSeconds : timer.Next();
            world.Step(delta);
            if (windowInput != nullptr && windowInput->QuitRequested()) world.Quit();
            if (!headless) timer.WaitForFrameEnd(engine::Time::TargetFrameRate());
        }
    }

    // Draws the last frame (offscreen) and writes it as a PNG; false when it could not be written.
    bool SaveScreenshot(render::Canvas& canvas, const std::string& file, const char* program) {
        if (!canvas.IsWindow() && renderer != nullptr) renderer->DrawFrame();
        if (!canvas.SaveScreenshot(file)) return false;
        std::printf("%s: screenshot written to %s\n", program, file.c_str());
        return true;
    }

private:
    std::unique_ptr<render::SpriteCatalogue> catalogue;
    std::unique_ptr<render::SceneRenderer> renderer;
    input::ScriptedInput script;
    std::unique_ptr<input::SdlInputSource> windowInput;
};

}  // namespace app_basics
