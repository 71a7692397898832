#pragma once
#include "src/world/UsePartData.h"
#include "src/world/WorldFields.h"
#include "src/world/staging/Stage.h"
#include "src/world/staging/Staging.h"

#include "src/app/services/BuildManager.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/BuildMenus.h"
#include "src/builds/BuildSelector.h"
#include "src/builds/HoldGrid.h"
#include "src/builds/PartGrid.h"
#include "src/builds/UndoManager.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/core/templates/FieldRegistry.h"
#include "engine/core/templates/TemplateLoader.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tavo::testing {

// The module a stageable test part's use event calls: it counts uses, refuses while `refuse` is set (as a
// parachute that may not open yet) and otherwise runs `onUse`.
class UseRecorder : public engine::Component {
public:
    void Use(UsePartData& use) {
        ++uses;
        if (refuse)
            use.used = false;
        else if (onUse)
            onUse(use);
    }

    int uses = 0;
    bool refuse = false;
    std::function<void(UsePartData&)> onUse;
};

// Parts whose template binds the use event, as the game's stageable parts have.
class StageableParts {
public:
    StageableParts() {
        WorldFields::Register();
        static const bool registered = [] {
            engine::FieldRegistry::Register<UseRecorder>().Method("Use", &UseRecorder::Use);
            return true;
        }();
        (void)registered;
    }

    // Named `name`; under `parent` when given. The template loads with the first part, into the scenes
    // that stand then.
    Part* Make(const std::string& name, engine::Transform* parent = nullptr) {
        if (!original_)
            original_ = engine::TemplateLoader::LoadText(
                R"({"components": [{"type": "VariablesModule"}, {"type": "OrientationModule"},
                {"type": "Part", "fields": {"mass": "1", "centerOfMass": {"x": "0", "y": "0"},
                 "orientation": "", "variablesModule": "",
                 "onPartUsed": [{"target": "", "type": "UseRecorder", "method": "Use"}]}},
                {"type": "UseRecorder"}]})",
                "stageable.template.json", "Stageable");
        Part* part = engine::CloneObject(*original_->GetComponent<Part>(), parent);
        part->sceneObject()->SetName(name);
        return part;
    }

    static UseRecorder& Recorder(Part& part) { return *part.sceneObject()->GetComponent<UseRecorder>(); }

private:
    engine::SceneObject* original_ = nullptr;
};

// The build scene as staging sees it: its manager with the design's staging, the two build grids and
// the hold grid, and an undo history that keeps what it is told.
class BuildStaging {
public:
    class Manager : public BuildManager {
    public:
        void ExitToHome() override {}
    };

    class History : public UndoManager {
    public:
        struct Step {
            std::string name;
            std::vector<std::shared_ptr<ActionBase>> actions;
        };
        void CreateNewStep(const std::string& name) override { steps.push_back({name, {}}); }
        void RecordAction(std::shared_ptr<ActionBase> action) override {
            if (steps.empty()) steps.push_back({"(none)", {}});
            steps.back().actions.push_back(std::move(action));
        }
        std::size_t ActionCount() const {
            std::size_t count = 0;
            for (const Step& step : steps) count += step.actions.size();
            return count;
        }
        std::vector<Step> steps;
    };

    BuildStaging() {
        engine::SceneObject* root = engine::SceneObject::Create("Build");
        manager = root->AddComponent<Manager>();
        history = root->AddComponent<History>();
        menus = root->AddComponent<BuildMenus>();
        manager->buildMenus = menus;
        staging = root->AddComponent<Staging>();
        menus->staging = staging;
        selector = root->AddComponent<BuildSelector>();
        menus->selector = selector;
        manager->buildGrid = root->AddComponent<BuildGrid>();
        manager->buildGrid->activeGrid = MakeGrid("Active Grid", active);
        manager->buildGrid->inactiveGrid = MakeGrid("Inactive Grid", inactive);
        manager->holdGrid = root->AddComponent<HoldGrid>();
        manager->holdGrid->holdGrid = MakeGrid("Hold Grid", held);
    }

    // A stageable part on the active grid.
    Part* AddPart(const std::string& name) {
        Part* part = parts.Make(name, active->transform());
        active->AddParts({part});
        return part;
    }

    StageableParts parts;
    Manager* manager = nullptr;
    History* history = nullptr;
    BuildMenus* menus = nullptr;
    Staging* staging = nullptr;
    BuildSelector* selector = nullptr;
    PartHolder* active = nullptr;
    PartHolder* inactive = nullptr;
    PartHolder* held = nullptr;

private:
    static PartGrid* MakeGrid(const std::string& name, PartHolder*& holder) {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        PartGrid* grid = object->AddComponent<PartGrid>();
        holder = object->AddComponent<PartHolder>();
        grid->partsHolder = holder;
        return grid;
    }
};

}  // namespace Tavo::testing
