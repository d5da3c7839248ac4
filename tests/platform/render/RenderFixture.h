#pragma once
// Shared by the render tests: one catalogue of the test table (TestArt.h) for the whole program and an
// offscreen canvas that uses it.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/engine/testing/TestEngine.h"
#include "platform/render/Canvas.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteCatalogue.h"
#include "tests/platform/render/TestArt.h"

namespace render::testing {

struct Argb {
    int a, r, g, b;
};

inline Argb Split(std::uint32_t pixel) {
    return {static_cast<int>(pixel >> 24), static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
            static_cast<int>(pixel & 0xFF)};
}

inline Argb PixelAt(const PixelPage& page, int x, int y) {
    return Split(page.argb[static_cast<std::size_t>(y) * page.width + x]);
}

inline const SpriteCatalogue& SharedCatalogue() {
    static const SpriteCatalogue catalogue(TestArt());
    return catalogue;
}

class CanvasFixture : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = Canvas::OpenOffscreen();
        ASSERT_NE(canvas, nullptr);
        ASSERT_TRUE(canvas->UseCatalogue(SharedCatalogue()));
        canvas->Clear(engine::Color::Black());
    }
    Argb Pixel(int x, int y) {
        auto page = canvas->Capture();
        EXPECT_TRUE(page.has_value());
        return page ? PixelAt(*page, x, y) : Argb{};
    }

    std::unique_ptr<Canvas> canvas;
};

// The scene of a test engine drawn through the renderer on an offscreen canvas, over black.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = Canvas::OpenOffscreen();
        ASSERT_NE(canvas, nullptr);
        ASSERT_TRUE(canvas->UseCatalogue(SharedCatalogue()));
        renderer = std::make_unique<SceneRenderer>(*canvas, SharedCatalogue());
        renderer->SetBackground(engine::Color::Black());
    }
    // One frame drawn; the pixel at (x, y).
    Argb Drawn(int x, int y) {
        renderer->DrawFrame();
        const auto page = canvas->Capture();
        EXPECT_TRUE(page.has_value());
        return page ? PixelAt(*page, x, y) : Argb{};
    }

    engine::testing::TestEngine world;
    std::unique_ptr<Canvas> canvas;
    std::unique_ptr<SceneRenderer> renderer;
};

}  // namespace render::testing
