#pragma once
#include "tests/parts/ListeningRevertMenu.h"
#include "src/stats/BranchManager.h"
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

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tavo::testing {

// Parts and stand-in rockets for the part tests and benchmarks. The rockets split and merge through the
// game's own joint-group and rocket-manager code: while this lives, the rocket template is a stand-in of
// its own, so a split's new pieces are copies of it, as in the game. Every rocket made, and every piece
// split off one, gets a flight recorder on a flight history this builder puts up (unless the scene has
// one), so splits and merges show in its branches; destroying the player's rocket is noted through the
// revert menu this builder puts up (unless the scene has one). With `withStaging` every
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

    StandInRockets() : savedTemplate_(RocketManager::rocketTemplate) { current_ = this; }
    ~StandInRockets() {
        if (current_ == this) current_ = nullptr;
        if (history_) engine::DestroyImmediate(history_->sceneObject());
        if (templateShelf_) engine::DestroyImmediate(templateShelf_.Get());
        if (RocketManager::rocketTemplate.Get() == template_.Get())
            RocketManager::rocketTemplate = savedTemplate_;
        if (revertMenu_) revertMenu_->heard = [](Rocket&, DestructionReason) {};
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
        ListenToHistory();
        recorder->Load(-1);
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

    // The merges the flight history shows, oldest first: a merge branch names the rocket that went on
    // from it and the one that joined (whose recorder stays on the branch it joined from).
    std::vector<Merged> Merges() const {
        const BranchManager* history = BranchManager::main.Get();
        if (!history) return {};
        std::map<int, Rocket*> holders = gone_;
        for (const engine::Ref<StandInRecorder>& recorder : recorders_)
            if (recorder) holders[recorder->branch] = recorder->rocket;
        const auto holder = [&holders](int id) {
            const auto found = holders.find(id);
            return found == holders.end() ? nullptr : found->second;
        };
        std::vector<Merged> merges;
        for (const auto& [id, branch] : history->branches)
            if (branch.parentB != -1) merges.push_back({holder(id), holder(branch.parentB)});
        return merges;
    }

    // The two branches the rocket's current branch goes on from (-1 for none).
    static std::pair<int, int> ParentsOf(const Rocket& rocket) {
        const BranchManager* history = BranchManager::main.Get();
        if (!history || !rocket.stats) return {-1, -1};
        const auto found = history->branches.find(rocket.stats->branch);
        if (found == history->branches.end()) return {-1, -1};
        return {found->second.parentA, found->second.parentB};
    }

private:
    // A copy of the template, made for a piece that splits off, joins the builder that lives: copies get
    // no owner from the copy.
    class StandInRecorder : public StatsRecorder {
    public:
        StandInRockets* owner = nullptr;
        Rocket* rocket = nullptr;  // for telling which rocket a branch was

    protected:
        void OnCreate() override {
            StatsRecorder::OnCreate();
            rocket = GetComponent<Rocket>();
            const bool piece = !owner;
            if (piece) owner = current_;
            if (!owner) return;
            owner->recorders_.emplace_back(this);
            if (piece && rocket) owner->rockets.push_back(rocket);
        }
        void OnDestroy() override {
            if (owner && owner == current_) owner->gone_[branch] = rocket;
            StatsRecorder::OnDestroy();
        }
    };

    void ListenToHistory() {
        if (history_ || BranchManager::main) return;
        history_ = engine::SceneObject::Create("Flight History")->AddComponent<BranchManager>();
    }

    void ListenForDestroyedPlayers() {
        if (revertMenu_ || RevertMenu::main) return;
        revertMenu_ = engine::SceneObject::Create("Revert Menu")->AddComponent<ListeningRevertMenu>();
        revertMenu_->heard = [this](Rocket& rocket, DestructionReason reason) {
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
    engine::Ref<ListeningRevertMenu> revertMenu_;
    engine::Ref<BranchManager> history_;
    std::vector<engine::Ref<StandInRecorder>> recorders_;
    std::map<int, Rocket*> gone_;  // the branch a destroyed rocket's recorder was on
    static inline StandInRockets* current_ = nullptr;
};

}  // namespace Tavo::testing
