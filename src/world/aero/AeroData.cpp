#include "src/world/aero/AeroData.h"

#include "src/app/services/GameManager.h"
#include "src/world/aero/AeroFormulaHolder.h"

namespace Tavo::World::Drag {

AeroData::AeroData() {
    SkipFrameCallbacks();
    // The shipped shapes: a thin sheet hugging the outline, and a longer tail curving away downstream.
    reentry_Edge.size = {0.15f, 0.45f};
    reentry_Edge.top_Move = 0.05f;
    reentry_Edge.top_Fade = 0.08f;
    reentry_Edge.textureWidth = 1.5f;
    reentry_Outer.top_Move = 0.1f;
    reentry_Outer.top_Fade = 0.25f;
    reentry_Outer.extend = true;
    reentry_Outer.skipSurfaces = true;
    reentry_Outer.reduceIfBelow = true;
    reentry_Outer.textureWidth = 3.0f;
    reentry_Outer.tail_Resolution = 14;
    reentry_Outer.tail_InitialSlope = 0.8f;
    reentry_Outer.tail_InitialVelocity = 1.2f;
    reentry_Outer.tail_Acceleration = 3.0f;
    shock_Edge = reentry_Edge;
    shock_Outer = reentry_Edge;
}

AeroFormula AeroData::Formula() const {
    const AeroFormulaHolder* holder = formulaHolder.Get();
    return holder ? holder->formula : AeroFormula::Tuned();
}

const AeroData& AeroData::Current() {
    if (GameManager* manager = GameManager::main.Get())
        if (AeroData* data = manager->aeroData.Get()) return *data;
    // Never destroyed: it outlives every scene, and reading it at exit must stay safe.
    static const AeroData* const defaults = new AeroData();
    return *defaults;
}

}  // namespace Tavo::World::Drag
