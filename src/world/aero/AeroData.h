#pragma once
#include "src/world/aero/AeroFormula.h"
#include "src/world/aero/CurvedMesh.h"
#include "src/world/aero/StraightMesh.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo::World::Drag {

class AeroFormulaHolder;

// The flight scene's aerodynamics settings: the flame shapes, the formula's holder and two test switches
// that replace the formula's temperature and shock by fixed values. The flight-scene manager holds it as
// GameManager::aeroData; without one the defaults below serve (switches off, the tuned formula).
class AeroData : public engine::Behaviour {
public:
    bool testShock = false;
    float shockOpacity = 0.0f;  // percent
    bool testReentry = false;
    float reentryPercent = 0.0f;  // 0 to 100; 50 stands for 3000 degrees
    StraightMesh shock_Edge;
    StraightMesh shock_Outer;
    StraightMesh reentry_Edge;
    CurvedMesh reentry_Outer;
    engine::Ref<AeroFormulaHolder> formulaHolder;

    AeroData();

    // A copy of the holder's formula; the tuned one without a holder.
    AeroFormula Formula() const;

    // The flight scene's settings, or the defaults while it has none.
    static const AeroData& Current();
};

}  // namespace Tavo::World::Drag
