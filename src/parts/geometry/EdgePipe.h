#pragma once
#include "src/parts/geometry/PipeData.h"
#include "src/ui/widgets/I_InitializePartModule.h"
#include "src/parts/geometry/SurfaceData.h"

#include "engine/core/Ref.h"

namespace Tavo {

// A band of the given width along the first chain of a surface module: the chain gives the right ends of
// its cross-sections, the band lies to the right of the chain's direction.
class EdgePipe : public PipeData, public I_InitializePartModule {
public:
    engine::Ref<SurfaceData> surfaceData;
    float width = 1.0f;
    bool flatStart = false;  // the first cross-section lies along +x instead of across the edge
    bool flatEnd = false;    // the last along -x

    std::int32_t Priority() const override { return 8; }
    void Initialize() override;
    void Output() override;

private:
    engine::Vector2 GetMiterOffset(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b) const;
    engine::Vector2 GetFlatEndOffset(engine::Vector2 p, engine::Vector2 axis, engine::Vector2 normal) const;

protected:
    std::string_view TypeName() const override { return "EdgePipe"; }
};

}  // namespace Tavo
