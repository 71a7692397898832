#pragma once
#include "src/foundation/variables/Event_Local.h"
#include "src/parts/geometry/Surfaces.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tavo {

class Part;

namespace World::Drag {
class HeatModuleBase;
}

// Base of the part modules that publish surface chains of a part: attachment surfaces (where parts can be
// joined) and drag surfaces (what the airflow and its heat act on). Chains are in this module's local
// space and are replaced, never edited.
class SurfaceData : public engine::Behaviour {
public:
    using Chains = std::vector<std::shared_ptr<const Surfaces>>;

    bool attachmentSurfaces = true;
    bool dragSurfaces = true;
    Variables::Event_Local onChange;  // new chains were published
    // The nearest heatable object on this object or above it, found when the module starts.
    engine::Ref<World::Drag::HeatModuleBase> heatModule;

    // Rebuilds the chains from the module's inputs.
    virtual void Output() = 0;

    const Chains& surfaces() const { return surfaces_; }
    // The rocket's drag uses these; the same chains unless a pipe publishes a reduced outline too.
    const Chains& surfacesFast() const { return surfacesFast_; }
    // The only way chains change, so that every copy keyed by the stamp sees the change.
    void SetSurfaces(Chains chains);
    void SetSurfaces(Chains chains, Chains fastChains);
    // New with every publish, 0 before the first: whoever copies the chains knows when its copy is old.
    std::uint64_t SurfacesStamp() const { return surfacesStamp_; }

    // The chains count for attachment (respectively drag): the flag is set and the module is live.
    bool Attachment() const;
    bool Drag() const;
    // The part whose outline this is: the nearest one on this object or above it; null outside a part.
    Part* GetPart() const;
    // Whether a part joined to this module's part in its rocket lies against the first chain. False
    // outside a rocket or without chains.
    bool IsSurfaceCovered() const;

protected:
    void OnStart() override;
    // Active in the hierarchy and enabled.
    bool IsLive() const;

private:
    Chains surfaces_;
    Chains surfacesFast_;
    std::uint64_t surfacesStamp_ = 0;
};

}  // namespace Tavo
