/*
 * Gives a separately heated object its name and tolerance, and passes its overheating on to the
 * part that owns it.
 */
#include "src/parts/modules/HeatModule.h"

#include "src/parts/Part.h"
#include "src/translations/TranslationField.h"
#include "src/world/aero/Aero.h"

#include "engine/core/SceneObject.h"

namespace Tavo {

HeatModule::HeatModule() {
    SkipFrameCallbacks();
}

void HeatModule::OnCreate() {
    ReferenceHeatModule::OnCreate();
    part = FindPart();
}

Part* HeatModule::FindPart() const {
    return sceneObject()->GetComponentInParent<Part>(true);
}

std::string HeatModule::Name() const {
    if (useCustomName) {
        // A custom name without a field gives an empty text; it does not fall back to the part's
        // name.
        const TranslationField* field = customName.Field();
        return field ? field->ToText() : std::string();
    }
    Part* owner = part ? part.Get() : FindPart();
    return owner ? owner->Name() : std::string();
}

float HeatModule::HeatTolerance() const {
    return World::Drag::Aero::GetHeatTolerance(heatTolerance);
}

void HeatModule::OnOverheat(bool fromAerodynamicHeating) {
    // Without an owning part the overheat has no effect.
    Part* owner = part ? part.Get() : FindPart();
    if (owner) owner->OnOverheat(*this, fromAerodynamicHeating);
}

}  // namespace Tavo
