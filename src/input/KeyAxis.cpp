/*
 * Turns two groups of held keys into one value.
 */
#include "src/input/KeyAxis.h"

#include "src/foundation/variables/Float_Local.h"
#include "src/input/InputKey.h"

namespace Tavo {

namespace {

bool AnyHeld(const std::vector<InputKey*>& keys) {
    for (const InputKey* key : keys)
        if (key->IsKey()) return true;
    return false;
}

}  // namespace

void KeyAxis::Update() const {
    if (!output) return;
    // Each side counts once however many of its keys are held: two positive and one negative give
    // 0.
    output->SetValue((AnyHeld(positiveKeys) ? 1.0f : 0.0f) - (AnyHeld(negativeKeys) ? 1.0f : 0.0f));
}

}  // namespace Tavo
