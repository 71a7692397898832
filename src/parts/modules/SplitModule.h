#pragma once
#include "src/parts/modules/SeparatorBase.h"
#include "src/ui/widgets/I_InitializePartModule.h"

#include "src/foundation/variables/Bool_Reference.h"
#include "src/foundation/variables/Composed_Vector2.h"
#include "src/foundation/variables/Float_Reference.h"
#include "src/foundation/variables/String_Reference.h"
#include "src/world/Rocket.h"

#include "engine/core/Ref.h"
#include "engine/core/templates/TemplateEvent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace Tavo {

class Part;
class SurfaceData;
class UsePartData;

// A part that breaks into fragments when used: a fairing opens into its halves. The part is replaced by
// one copy per fragment showing only that fragment; the copies keep the joints their own surfaces touch,
// the rocket falls apart along what is left, and each fragment is pushed away once the use has acted.
// Fairing pieces joined to each other open together.
class SplitModule : public SeparatorBase, public Rocket::I_Rocket, public I_InitializePartModule {
public:
    // One piece of the part.
    struct Fragment {
        std::string fragmentName;                                 // unique within the part
        std::vector<engine::Ref<engine::SceneObject>> toEnable;   // shown on this fragment
        std::vector<engine::Ref<engine::SceneObject>> toDisable;  // hidden on this fragment
        std::vector<engine::Ref<SurfaceData>> attachmentSurfaces;
        Variables::Composed_Vector2 separationForce;  // kN, in the part's local frame
    };

    // Marks a part that has split.
    static constexpr const char* kSplitName = "!";

    SplitModule() { SkipFrameCallbacks(); }

    engine::Ref<SplitModule> templateModule;  // the copies' module takes its object's name
    std::vector<Fragment> fragments;
    bool showDescription = true;
    bool showForceMultiplier = false;
    Variables::Float_Reference forceMultiplier;  // 0 to 1; 0.5 is the template force
    bool fairing = false;
    Variables::Bool_Reference detachEdges;  // fairing fragments let go of parts that are no fairing
    // Empty on an intact part, the fragment's name on a copy, kSplitName on a part that has split.
    Variables::String_Reference fragmentName;
    engine::TemplateEvent<> onDeploy;  // when this part splits
    engine::Ref<Part> part;
    engine::Ref<Rocket> rocket;

    // Bound to the part's use; a fragment or a part that has split does nothing.
    void Split(UsePartData& data);
    // Shows the objects of the fragment named by fragmentName and hides the others'; no match changes
    // nothing.
    void ApplyFragment();

    // fragmentName, an unset one read as empty.
    std::string FragmentName() const { return fragmentName.Value().value_or(std::string()); }
    // 1 without the slider, otherwise twice its value.
    float ForceMultiplier() const { return showForceMultiplier ? 2.0f * forceMultiplier.Value() : 1.0f; }

    void Draw(const std::vector<SeparatorBase*>& modules, StatsMenu& menu,
              const PartDrawSettings& settings) override;
    // The edges toggle pressed on this module: every fairing listed takes the negation of its value.
    void ToggleDetachEdges(const std::vector<SeparatorBase*>& modules);
    bool ShowDescription() const override { return showDescription; }

    void SetRocket(Rocket* owner) override { rocket = owner; }
    std::int32_t Priority() const override { return 0; }
    void Initialize() override;

private:
    // Replaces this part by its fragment copies in the rocket's joint group; the copies' modules are
    // appended to `made`.
    void SplitPart(std::vector<SplitModule*>& made);
    // A copy of the part in its place showing fragment `index`; null when the copy has no split module.
    SplitModule* CreateFragment(std::size_t index);
    // The fragment named by fragmentName; null for none.
    Fragment* CurrentFragment();
    // After the use: pushes this fragment's rocket away.
    void Push();
};

}  // namespace Tavo
