#pragma once
// A small world for physics tests: an engine with one empty scene and helpers that build bodies.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"

namespace skarveld::testing {

/// Writes every contact step that reaches its object as "enter Other", "stay Other", "exit Other";
/// collisions are written with a capital letter ("Enter Other").
class ContactLog final : public Component {
public:
    std::vector<std::string> lines;
    std::vector<Collision> collisions;

    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line ? 1 : 0;
        return n;
    }

private:
    void OnTriggerEnter(Collider& other) override { lines.push_back("enter " + other.Name()); }
    void OnTriggerStay(Collider& other) override { lines.push_back("stay " + other.Name()); }
    void OnTriggerExit(Collider& other) override { lines.push_back("exit " + other.Name()); }
    void OnCollisionEnter(const Collision& c) override { Record("Enter ", c); }
    void OnCollisionStay(const Collision& c) override { Record("Stay ", c); }
    void OnCollisionExit(const Collision& c) override { Record("Exit ", c); }
    void Record(const char* phase, const Collision& c) {
        lines.push_back(phase + c.collider->Name());
        collisions.push_back(c);
    }
};

class PhysicsTest : public ::testing::Test {
public:
    PhysicsTest() {
        engine.Scenes().Register(0, "Physics", [](Scene&) {});
        scene = &engine.Scenes().LoadSceneNow(0);
        world = &PhysicsWorld::Of(engine);
    }

    /// Runs frames of exactly one physics step each.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.Tick(TimeState::kFixedDeltaTime);
    }

    Object& Make(const std::string& name, const Vector3& position) {
        Object& object = scene->CreateObject(name);
        object.SetPosition(position);
        return object;
    }

    /// A box collider on a new object, optionally a trigger.
    BoxCollider& Box(const std::string& name, const Vector3& position, const Vector3& size, bool trigger = false) {
        BoxCollider& box = Make(name, position).AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return box;
    }

    /// A box with a rigid body that gravity does not pull unless asked.
    Rigidbody& Body(const std::string& name, const Vector3& position, const Vector3& size = Vector3(1.0f),
                    float mass = 1.0f, bool gravity = false) {
        BoxCollider& box = Box(name, position, size);
        Rigidbody& body = box.GameObject().AddComponent<Rigidbody>();
        body.SetMass(mass);
        body.SetUseGravity(gravity);
        return body;
    }

    Engine engine;
    Scene* scene = nullptr;
    PhysicsWorld* world = nullptr;
};

}  // namespace skarveld::testing
