/*
 * Opens an offscreen window, builds an engine with an empty scene on top and adds a renderer as
 * one of its systems, afresh for each test. Tests place cameras and boxes with the helpers, then
 * call Draw, which ticks the engine once and reads the picture back. The window must exist before
 * the renderer and outlive it.
 */
#pragma once
/// A real GL context without a display, an engine with one scene and a renderer drawing into it.
/// A machine without GL fails these tests at set-up, loudly: drawing can't be proven otherwise.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/scene/engine.h"

namespace skarveld::testing {

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override {
        std::string error;
        window = Window::Open({.title = "test", .width = kWidth, .height = kHeight, .offscreen = true}, &error);
        // A failed assertion skips the rest of set-up and the test body, but TearDown still runs;
        // resetting the empty pointers there does nothing.
        ASSERT_NE(window, nullptr) << "no GL context for drawing tests: " << error;
        engine = std::make_unique<Engine>();
        engine->Scenes().Register(0, "Render", [](Scene&) {});
        scene = &engine->Scenes().LoadSceneNow(0);
        // The engine owns the renderer; the raw pointer kept here is good until the engine is
        // reset.
        renderer = &engine->AddSystem(std::make_unique<Renderer>(*engine, *window));
    }
    void TearDown() override {
        engine.reset();  // the renderer goes before its context
        window.reset();
    }

    Camera& AddCamera(const Vector3& position = {0, 0, -5}, const Color& background = Color::Black()) {
        Object& object = scene->CreateObject("Camera");
        object.SetPosition(position);
        auto& camera = object.AddComponent<Camera>();
        camera.backgroundColor = background;
        return camera;
    }
    MeshRenderer& AddBox(const Vector3& position, const Color& color, Shader shader = Shader::Unlit,
                         const std::string& name = "Box") {
        auto material = std::make_shared<Material>(shader);
        material->SetMainColor(color);
        Object& object = scene->CreateObject(name);
        object.SetPosition(position);
        // Each box gets a mesh and a material of its own, so a test can alter one box without
        // touching another.
        return object.AddComponent<MeshRenderer>(std::make_shared<Mesh>(Mesh::Box(Vec3::One)), material);
    }
    Picture Draw() {
        engine->Tick(1.0f / 60.0f);
        return renderer->Capture();
    }
    static Color Centre(const Picture& image) { return image.At(image.width / 2, image.height / 2); }

    // Declared ahead of the engine, so member destruction would also take the engine down first.
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    Scene* scene = nullptr;
    Renderer* renderer = nullptr;
};

}  // namespace skarveld::testing
