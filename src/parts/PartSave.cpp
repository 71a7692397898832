/*
 * Copies a live part's state into plain values that can be written out or used to build the part
 * again. Each component is optional: where one is missing, the member keeps its default from the
 * class.
 */
#include "src/parts/PartSave.h"

#include "src/foundation/variables/VariablesModule.h"
#include "src/parts/OrientationModule.h"
#include "src/parts/Part.h"

#include "engine/core/SceneObject.h"

namespace Tavo {

PartSave::PartSave(Part& part)
    : name(part.sceneObject()->name()), position(part.Position()), temperature(part.temperature) {
    if (OrientationModule* module = part.orientation.Get()) orientation = module->orientation.Value();
    // A mark whose burn is not set counts as unburned, so `burns` stays empty.
    if (BurnMark* mark = part.burnMark.Get(); mark && mark->burn) burns = BurnMark::BurnSave(*mark->burn);
    if (Variables::VariablesModule* variables = part.variablesModule.Get()) {
        NUMBER_VARIABLES = variables->doubleVariables.GetSaveDictionary();
        TOGGLE_VARIABLES = variables->boolVariables.GetSaveDictionary();
        TEXT_VARIABLES = variables->stringVariables.GetSaveDictionary();
    }
}

std::vector<PartSave> PartSave::CreateSaves(const std::vector<Part*>& parts) {
    std::vector<PartSave> out;
    out.reserve(parts.size());
    // Saves match the input by index, and each pointer must be non-null because it is
    // dereferenced.
    for (Part* part : parts) out.emplace_back(*part);
    return out;
}

}  // namespace Tavo
