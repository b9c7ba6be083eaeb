/*
 * Sets up everything a widget test needs in its constructor and offers helpers that turn canvas
 * positions into pixels and back into measurable rectangles. The engine owns the widget system;
 * the system, scene and canvas pointers only refer to objects living inside the engine and are
 * valid as long as it is.
 */
#pragma once
/// A running engine with the interface layer, one scene and one canvas, for the widget tests.

#include <gtest/gtest.h>

#include <memory>

#include "platform/scene/engine.h"
#include "platform/widgets/theme.h"
#include "platform/widgets/widget_factory.h"
#include "platform/widgets/widget_system.h"

namespace skarveld::testing {

class WidgetFixture : public ::testing::Test {
protected:
    // The order matters: the widget system joins the engine first, then the empty scene is loaded,
    // and the canvas is made inside that scene.
    explicit WidgetFixture(int width = 1280, int height = 720) {
        system = &engine.AddSystem(std::make_unique<WidgetSystem>(engine, width, height));
        engine.Scenes().Register(0, "Interface", [](Scene&) {});
        scene = &engine.Scenes().LoadSceneNow(0);
        canvas = &Widgets::MakeCanvas(*scene, "Canvas");
    }

    Object& Root() { return canvas->GameObject(); }

    /// A plain coloured rectangle at a canvas point.
    Image& Box(Object& parent, const std::string& name, const Vector2& centre, const Vector2& size,
               const Color& color = Color::White()) {
        Image& image = Widgets::MakeImage(parent, name, color);
        RectTransform::Of(image.GameObject()).Place({0.0f, 0.0f}, centre, size);
        return image;
    }

    /// The bounds, in window pixels, of the pixels drawn with more than a little alpha.
    Rect InkBounds(const Rect& window = {0, 0, 1e9f, 1e9f}) {
        // Draws afresh, so changes made since the last frame are included.
        system->Render();
        // Limits the search to the window. The default rectangle is larger than any window and
        // therefore means all of it.
        int x0 = std::max(0, static_cast<int>(window.x)), y0 = std::max(0, static_cast<int>(window.y));
        int x1 = std::min(system->WindowWidth(), static_cast<int>(window.x + window.width));
        int y1 = std::min(system->WindowHeight(), static_cast<int>(window.y + window.height));
        const auto& pixels = system->Pixels();
        int lx = 1 << 30, ly = 1 << 30, hx = -1, hy = -1;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Pixels lie row by row with four bytes each, and offset 3 is the alpha. Values up
                // to 60 of 255 are ignored, which drops faint smoothed edges.
                if (pixels[(static_cast<std::size_t>(y) * system->WindowWidth() + x) * 4 + 3] > 60) {
                    lx = std::min(lx, x), ly = std::min(ly, y), hx = std::max(hx, x), hy = std::max(hy, y);
                }
            }
        }
        // hx is still -1 when no pixel qualified, and the result is an empty rectangle. Otherwise
        // both ends are inclusive, hence the + 1 in the sizes.
        if (hx < 0) return {};
        return {static_cast<float>(lx), static_cast<float>(ly), static_cast<float>(hx - lx + 1),
                static_cast<float>(hy - ly + 1)};
    }

    /// A canvas rectangle in window pixels.
    Rect WindowRect(const Rect& canvasRect) const {
        // Canvas y grows upwards and window y downwards, so the canvas rectangle's top left corner
        // becomes the window rectangle's origin.
        Vector2 a = system->CanvasToWindow({canvasRect.x, canvasRect.y + canvasRect.height});
        Vector2 b = system->CanvasToWindow({canvasRect.x + canvasRect.width, canvasRect.y});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }

    Engine engine;
    WidgetSystem* system = nullptr;
    Scene* scene = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace skarveld::testing
