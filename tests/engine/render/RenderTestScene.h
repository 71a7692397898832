#pragma once
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/device/HeadlessRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A headless engine with the recording renderer and a clean screen and layer set-up.
class RenderTestScene : public ::testing::Test {
protected:
    RenderTestScene() {
        engine::Display::Reset();
        engine::SortingLayers::Reset();
        auto device = std::make_unique<engine::HeadlessRenderDevice>();
        recorder = device.get();
        graphics = std::make_unique<engine::Graphics>(driver.engine(), std::move(device));
    }
    ~RenderTestScene() override {
        graphics.reset();
        engine::SortingLayers::Reset();
        engine::Display::Reset();
    }

    // An orthographic camera 10 units in front of the z = 0 plane, seeing everything.
    engine::Camera* MakeCamera(const std::string& name = "Camera", float size = 5.0f) {
        auto* object = engine::SceneObject::Create(name);
        object->transform()->SetPosition({0, 0, -10});
        auto* camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(size);
        return camera;
    }

    // Names of the objects drawn in the given pass of the last frame, in draw order.
    std::vector<std::string> DrawnNames(size_t pass = 0) const {
        std::vector<std::string> names;
        if (pass >= recorder->passes().size()) return names;
        for (const engine::DrawCall& d : recorder->passes()[pass].draws)
            names.push_back(d.renderer ? d.renderer->sceneObject()->name() : "<immediate>");
        return names;
    }

    engine::HeadlessDriver driver;
    engine::HeadlessRenderDevice* recorder = nullptr;
    std::unique_ptr<engine::Graphics> graphics;
};
