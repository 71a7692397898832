#pragma once
#include "src/app/Base.h"
#include "src/audio/SoundEffect.h"
#include "src/audio/SoundPlayer.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/BuildGridSize.h"
#include "src/builds/HoldGrid.h"
#include "src/builds/PartGrid.h"
#include "src/builds/PickGrid.h"
#include "src/builds/UndoManager.h"
#include "src/input/InputEndData.h"
#include "src/input/InputStartData.h"
#include "src/parts/Part.h"
#include "src/parts/PartCreationMode.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/PartHolder.h"
#include "src/parts/PartSave.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/modules/MagnetModule.h"
#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"
#include "tests/builds/BuildGridScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

namespace Tavo::testing {

// The build grid's scene with the real undo history, the hold grid wired to the grids, a picker, and
// part templates that the loader re-creates exactly (so undo, copies and imports give real parts):
//   "Box" 1 x 1, "Capsule" 2 x 1 with a magnet at its bottom centre, "Tank" 2 x 2 with magnets at its
//   bottom and top centre, "Wide Tank" 2 x 2 with two top magnets 0.6 apart, "Eight" and "Nine"
//   capsules with that many magnet modules, "Thin" 0.1 x 3 and "Big" 3 x 3 without magnets.
// Interface sounds play on a sound player whose clips are named after the sound.
class HoldGridScene : public BuildGridScene {
public:
    using Parts = std::vector<Part*>;

    HoldGridScene() {
        history = buildScene->AddComponent<UndoManager>();
        hold->buildGrid = grid;
        hold->selector = selector;
        hold->buildLayer = "Parts";
        hold->holdLayer = "Hold";
        importLayer = engine::SceneObject::Create("Import Layer");
        importLayer->SetActive(false);
        hold->blueImportLayer = importLayer;
        picker = engine::SceneObject::Create("Picker")->AddComponent<PickGrid>();
        picker->IsInsideGrid = [](engine::Vector2 p) { return p.x > 15.0f; };
        rig->manager->pickGrid = picker;

        auto* sound = engine::SceneObject::Create("Sound")->AddComponent<SoundPlayer>();
        sound->pickupSound = Effect("pickup");
        sound->dropSound = Effect("drop");
        Base::sound = sound;
        rig->manager->destroyPartSound = *Effect("destroy");

        Base::partsLoader->partVariants.clear();
        const auto magnets = [](const std::vector<engine::Vector2>& points) {
            std::string out = R"({"type": "MagnetModule", "fields": {"points": [)";
            for (std::size_t i = 0; i < points.size(); ++i)
                out += (i ? ", " : "") + std::string(R"({"position": {"x": ")") + Number(points[i].x) +
                       R"(", "y": ")" + Number(points[i].y) + R"("}})";
            return out + "]}}";
        };
        std::string eight;
        for (int i = 0; i < 8; ++i) eight += ", " + magnets({{1, 0}});
        AddTemplate("Box", {1, 1}, "");
        AddTemplate("Capsule", {2, 1}, ", " + magnets({{1, 0}}));
        AddTemplate("Tank", {2, 2}, ", " + magnets({{1, 0}, {1, 2}}));
        AddTemplate("Wide Tank", {2, 2}, ", " + magnets({{1, 2}, {1.6f, 2}}));
        AddTemplate("Eight", {2, 1}, eight);
        AddTemplate("Nine", {2, 1}, eight + ", " + magnets({{1, 0}}));
        AddTemplate("Thin", {0.1f, 3}, "");
        AddTemplate("Big", {3, 3}, "");
        Start();
    }
    ~HoldGridScene() override { Base::sound = nullptr; }

    static std::string Number(float v) {
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, v).ptr;
        return std::string(text, end);
    }
    static std::shared_ptr<const SoundEffect> Effect(const char* name) {
        auto effect = std::make_shared<SoundEffect>();
        effect->sounds.push_back(
            {engine::AudioClip::FromSamples(name, 1, 100, std::vector<float>(100000, 0.0f))});
        return effect;
    }
    void AddTemplate(const char* name, engine::Vector2 size, const std::string& modules) {
        const std::string text = std::string(R"({"components": [
            {"type": "VariablesModule"},
            {"type": "OrientationModule"},
            {"type": "Part", "fields": {"mass": "1", "orientation": "", "variablesModule": ""}},
            {"type": "CustomPolygon", "fields": {"polygonVertices": [[0, 0], [)") +
                                 Number(size.x) + ", 0], [" + Number(size.x) + ", " + Number(size.y) +
                                 "], [0, " + Number(size.y) + "]]}}" + modules + "]}";
        engine::SceneObject* root = engine::TemplateLoader::LoadText(text, name, name);
        ASSERT_NE(root, nullptr) << name;
        Base::partsLoader->parts[name] = root->GetComponent<Part>();
    }

    // A new part of a template, on no grid yet.
    static Part* Make(const char* name, engine::Vector2 position, Orientation orientation = {1, 1, 0}) {
        PartSave save;
        save.name = name;
        save.position = position;
        save.orientation = orientation;
        Part* part = Base::partsLoader->CreatePart(save, nullptr, "", PartCreationMode::Allow).part;
        EXPECT_NE(part, nullptr) << name;
        return part;
    }
    // Straight onto the active grid, past the overlap rule.
    Part* Built(const char* name, engine::Vector2 position, Orientation orientation = {1, 1, 0}) {
        Part* part = Make(name, position, orientation);
        grid->activeGrid->AddParts({part});
        return part;
    }
    // Into the hold grid where the hold origin is, at `local` from it.
    Part* Held(const char* name, engine::Vector2 local = {0, 0}) {
        Part* part = Make(name, {0, 0});
        hold->holdGrid->AddParts({part});
        part->transform()->SetLocalPosition({local.x, local.y, 0});
        return part;
    }
    const Parts& HoldParts() const { return hold->holdGrid->partsHolder->parts; }
    engine::Vector2 HoldOrigin() const { return hold->holdGrid->transform()->position().XY(); }
    static engine::Rect Bounds(const Parts& parts) {
        engine::Rect bounds;
        EXPECT_TRUE(PartGridUtility::GetBuildBounds(bounds, true, parts));
        return bounds;
    }

    // Pointer events at a world point.
    static TouchPosition At(engine::Vector2 world) {
        // With no active camera a touch's world point is its pixel.
        EXPECT_EQ(Cameras::ActiveCameraManager::Camera(), nullptr);
        return TouchPosition{world};
    }
    void Press(engine::Vector2 world) { hold->OnInputStart(InputStartData{InputType::MouseLeft, At(world)}); }
    void Release(engine::Vector2 world, bool click) {
        hold->OnInputEnd(InputEndData{InputType::MouseLeft, At(world), click});
    }
    // A press, a first movement and a drag by `delta`, released without a click.
    void DragOff(engine::Vector2 from, engine::Vector2 delta) {
        Press(from);
        hold->ConfirmTakeParts_BuildGrid();
        hold->Drag(delta);
        Release(from + delta, false);
    }

    std::vector<std::string> StepNames() const {
        std::vector<std::string> names;
        for (const UndoManager::Step& step : history->steps) names.push_back(step.name);
        return names;
    }

    UndoManager* history = nullptr;
    engine::SceneObject* importLayer = nullptr;
    PickGrid* picker = nullptr;
};

}  // namespace Tavo::testing
