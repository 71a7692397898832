#pragma once
#include "src/app/services/RevertMenu.h"
#include "src/stats/StatsRecorder.h"
#include "src/foundation/variables/VariablesModule.h"
#include "src/parts/OrientationModule.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/modules/DockingPortModule.h"
#include "src/world/JointGroup.h"
#include "src/world/PartJoint.h"
#include "src/world/Rocket.h"
#include "src/world/RocketManager.h"
#include "src/world/UsePartData.h"
#include "src/world/WorldFields.h"
#include "src/world/staging/Staging.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/RigidBody.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tavo::testing {

// Parts and stand-in rockets for the part tests and benchmarks. The rockets split and merge through the
// game's own joint-group and rocket-manager code: while this lives, the rocket template is a stand-in of
// its own, so a split's new pieces are copies of it, as in the game. Every rocket made, and every piece
// split off one, gets a flight recorder that notes splits and merges; destroying the player's rocket is
// noted through the revert menu this builder puts up (unless the scene has one). With `withStaging` every
// rocket made gets a staging, which splits divide and merges join. The template found before is put back
// after.
class StandInRockets {
public:
    struct DestroyedRocket {
        Rocket* rocket;
        DestructionReason reason;
    };
    struct Merged {
        Rocket* into;
        Rocket* merged;
    };

    std::vector<Rocket*> rockets;            // every rocket made, splits included, in the order made
    std::vector<DestroyedRocket> destroyed;  // player rockets only: others go without telling anyone
    std::vector<Merged> merges;

    StandInRockets() : savedTemplate_(RocketManager::rocketTemplate) {}
    ~StandInRockets() {
        if (templateShelf_) engine::DestroyImmediate(templateShelf_.Get());
        if (RocketManager::rocketTemplate.Get() == template_.Get())
            RocketManager::rocketTemplate = savedTemplate_;
        if (revertMenu_) revertMenu_->OnPlayerDestroyed = [](Rocket&, DestructionReason) {};
    }
    StandInRockets(const StandInRockets&) = delete;
    StandInRockets& operator=(const StandInRockets&) = delete;

    bool withStaging = false;

    // A part of the given mass (tonnes) with its variables and orientation, centre of mass at its origin.
    static Part* MakePart(const std::string& name, engine::Transform* parent = nullptr,
                          const std::string& mass = "1") {
        engine::SceneObject* object = engine::SceneObject::Create(name, parent);
        auto* variables = object->AddComponent<Variables::VariablesModule>();
        auto* orientation = object->AddComponent<OrientationModule>();
        Part* part = object->AddComponent<Part>();
        part->variablesModule = variables;
        part->orientation = orientation;
        part->mass.input = mass;
        part->mass.variables = variables;
        part->centerOfMass.x.input = "0";
        part->centerOfMass.y.input = "0";
        return part;
    }

    // A rocket holding the parts (moved under it) with a joint per pair of indices; R may be a rocket class
    // of the test's own.
    template <class R = Rocket>
    Rocket* MakeRocket(const std::vector<Part*>& parts, const std::vector<std::pair<int, int>>& joints) {
        std::vector<JointGroup::Joint> made;
        for (const auto& [a, b] : joints) {
            Part* pa = parts.at(static_cast<std::size_t>(a));
            Part* pb = parts.at(static_cast<std::size_t>(b));
            made.push_back(std::make_shared<PartJoint>(pa, pb, pb->Position() - pa->Position()));
        }
        return MakeRocket<R>(JointGroup(std::move(made), parts));
    }

    template <class R = Rocket>
    Rocket* MakeRocket(const JointGroup& group) {
        ListenForDestroyedPlayers();
        Template();
        engine::SceneObject* object = engine::SceneObject::Create("Rocket " + std::to_string(rockets.size()));
        // Made inactive so that the rocket finds its holder when it sets itself up (it follows the control
        // modules there).
        object->SetActive(false);
        Rocket* rocket = object->AddComponent<R>();
        rocket->partHolder = object->AddComponent<PartHolder>();
        if (withStaging) {
            rocket->staging = object->AddComponent<Staging>();
            rocket->staging->rocket = rocket;
        }
        auto* recorder = object->AddComponent<StandInRecorder>();
        recorder->owner = this;
        rocket->stats = recorder;
        object->SetActive(true);
        rockets.push_back(rocket);
        Take(*rocket, group);
        return rocket;
    }

    // What split-off pieces are copied from, made on first use and from then on the game's rocket
    // template: a rocket with its holder, recorder and (with `withStaging`) staging on one object, lying
    // inactive. A rig may add more to it.
    Rocket& Template() {
        if (!template_) {
            WorldFields::Register();                      // the copies' references to their own parts
            engine::TypeRegistry::Of<StandInRecorder>();  // so that copies can make one
            templateShelf_ = engine::SceneObject::Create("Stand-in Templates");
            templateShelf_->SetActive(false);
            engine::SceneObject* object = engine::SceneObject::Create("Rocket", templateShelf_->transform());
            Rocket* rocket = object->AddComponent<Rocket>();
            rocket->partHolder = object->AddComponent<PartHolder>();
            rocket->stats = object->AddComponent<StandInRecorder>();
            template_ = rocket;
        }
        if (withStaging && !template_->staging) {
            template_->staging = template_->sceneObject()->AddComponent<Staging>();
            template_->staging->rocket = template_.Get();
        }
        RocketManager::rocketTemplate = template_;
        return *template_;
    }

private:
    // Copies of the template get no owner from the copy: the piece's recorder takes its parent's.
    class StandInRecorder : public StatsRecorder {
    public:
        StandInRockets* owner = nullptr;
        void OnSplit(StatsRecorder& /*parent*/, StatsRecorder& child) override {
            auto* piece = dynamic_cast<StandInRecorder*>(&child);
            if (!owner || !piece) return;
            piece->owner = owner;
            owner->rockets.push_back(child.GetComponent<Rocket>());
        }
        void OnMerge(StatsRecorder& into, StatsRecorder& merged) override {
            if (owner) owner->merges.push_back({into.GetComponent<Rocket>(), merged.GetComponent<Rocket>()});
        }
    };

    void ListenForDestroyedPlayers() {
        if (revertMenu_ || RevertMenu::main) return;
        revertMenu_ = engine::SceneObject::Create("Revert Menu")->AddComponent<RevertMenu>();
        revertMenu_->OnPlayerDestroyed = [this](Rocket& rocket, DestructionReason reason) {
            destroyed.push_back({&rocket, reason});
        };
    }

    // The rocket becomes the group's: parts, joints, holder and each module's owner, then the ports look
    // at their faces again, as a rocket does whenever its parts change.
    static void Take(Rocket& rocket, const JointGroup& group) {
        rocket.jointsGroup = group;
        for (Part* part : group.parts) {
            part->transform()->SetParent(rocket.transform(), false);
            for (Rocket::I_Rocket* module : part->GetModules<Rocket::I_Rocket>()) module->SetRocket(&rocket);
        }
        rocket.partHolder->SetParts(group.parts);
        for (Part* part : group.parts)
            for (DockingPortModule* port : part->GetModules<DockingPortModule>()) port->UpdateOccupied();
    }

    engine::Ref<Rocket> savedTemplate_;
    engine::Ref<engine::SceneObject> templateShelf_;
    engine::Ref<Rocket> template_;
    engine::Ref<RevertMenu> revertMenu_;
};

}  // namespace Tavo::testing
