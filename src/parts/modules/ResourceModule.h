#pragma once
#include "src/foundation/variables/Double_Reference.h"
#include "src/ui/widgets/I_InitializePartModule.h"
#include "src/world/Rocket.h"
#include "src/world/scene/I_ResourceBarSource.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {
class SceneObject;
}

namespace Tavo {

class Flow;
class FlowModule;
class Part;
class ResourceType;
class StatsMenu;
struct PartDrawSettings;

// One resource held in a part: capacity, fill and the mass that follows from them. In flight the same
// class is a node of the rocket's tank groups, which behave as one big tank: what is taken from or added
// to any node is carried up to its parents and spread down to its children, so part tanks always show
// their true contents and groups always equal the sum of their members.
class ResourceModule : public engine::Behaviour,
                       public I_InitializePartModule,
                       public Rocket::I_Rocket,
                       public World::I_ResourceBarSource {
public:
    // A flow that takes from or adds to this module, with its module so a destroyed one is passed over.
    struct RegisteredFlow {
        engine::Ref<FlowModule> module;
        Flow* flow;
    };

    // Template fields. Modules hold the same resource only when they name the same asset object.
    std::shared_ptr<const Tavo::ResourceType> resourceType;
    Variables::Double_Reference wetMass;          // t, structure included
    Variables::Double_Reference dryMassPercent;   // share of wetMass that is structure, 0 to 1
    Variables::Double_Reference resourcePercent;  // fill, 0 (empty) to 1 (full)
    bool setMass = false;                         // keep `mass` up to date
    Variables::Double_Reference mass;             // t, output
    bool showDescription = true;                  // false: no amount row

    engine::Ref<ResourceModule> parent;     // the group this module belongs to
    std::vector<ResourceModule*> children;  // the members of a group; none for a part tank
    std::vector<RegisteredFlow> flowModules;
    engine::Ref<Rocket> rocket;

    // A new group over `modules` (not empty, one resource type), as a component of `holder`.
    static ResourceModule* CreateGroup(const std::vector<ResourceModule*>& modules,
                                       engine::SceneObject& holder);

    // Structure share and capacity follow the open world's difficulty (1 outside a world).
    double DryMassMultiplier() const;
    double DryMassFraction() const { return dryMassPercent.Value() * DryMassMultiplier(); }
    double TotalResourceCapacity() const { return (1.0 - DryMassFraction()) * wetMass.Value(); }
    double ResourceAmount() const;
    double ResourceSpace() const;

    // Remove or add up to `amount` units, keeping the tree consistent. An empty module refuses a take, a
    // full one an add; a module without capacity refuses both.
    void TakeResource(double amount);
    void AddResource(double amount);

    void UpdateMass();
    // Picks or drops this tank's local group for a transfer.
    void ToggleTransfer();
    // The amount row of a group of like modules, drawn from this one.
    void Draw(const std::vector<ResourceModule*>& modules, StatsMenu& menu, const PartDrawSettings& settings);

    std::int32_t Priority() const override { return -1; }
    void Initialize() override;

    void SetRocket(Rocket* owner) override { rocket = owner; }

    float WetMass() const override { return static_cast<float>(wetMass.Value()); }
    Variables::Double_Reference& PercentVariable() override { return resourcePercent; }
    const Tavo::ResourceType* ResourceType() const override { return resourceType.get(); }

    // From now until the physics step's updates are done (or `SettleStep`), fills this tree writes are
    // held: each module's fill is written, and its change announced, once, with the step's last value.
    // Reads through this class see held fills at once. Without a running engine writes go straight on.
    // While held, what a group passes to its members waits on the group until a member is read or written.
    static void HoldWritesUntilStepEnd();
    // Hands every waiting change down to the tanks, then writes the held fills in the order they were
    // first held.
    static void SettleStep();

    // Every fill this tree writes goes through here: within [0, 1], and within 1e-12 of an end exactly on
    // it, so that the exact tests for empty and full hold after sums of rounded shares.
    static double CleanPercent(double percent);

    ~ResourceModule() override;

protected:
    void OnDestroy() override;

private:
    // A change of every member's fill: a share of its contents kept (scale) or of its free space filled.
    struct MemberChange {
        double value;
        bool fill;
    };

    void OnPercentChange(double oldValue, double newValue);
    void SetChildren(const std::vector<ResourceModule*>& modules);
    void SetPercent(double percent);
    // The fill as it stands, after what the groups above still owe this module.
    double Percent() const {
        CatchUp();
        return StoredPercent();
    }
    double StoredPercent() const { return held_ ? heldPercent_ : resourcePercent.Value(); }
    // Hands the groups' waiting changes down from the top to this module.
    void CatchUp() const;
    void HandDownFromTop();
    void HandDown();
    // Changes every member (and theirs) now, or, while held, once a member is next read or written.
    void ChangeMembers(MemberChange change);
    static void FlushMemberChanges();
    static double Changed(double percent, MemberChange change);
    static void ApplyChanges(std::span<double> percents, std::span<const MemberChange> changes);
    static void ChangeChildren(const ResourceModule& module, MemberChange change);
    // Leaves the held lists, those being written included.
    void Unlist();
    Part* GetPart() const;

    bool held_ = false;  // `heldPercent_` is the fill until the step settles
    double heldPercent_ = 0.0;
    bool waiting_ = false;                     // listed among the modules with waiting member changes
    bool membersMoved_ = false;                // a member (or one of theirs) now belongs to another group
    std::vector<MemberChange> memberChanges_;  // oldest first; capacity kept between steps
};

}  // namespace Tavo
