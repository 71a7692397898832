#pragma once
#include "src/foundation/variables/Composed_Float.h"
#include "src/foundation/variables/Float_Reference.h"

#include "engine/core/Behaviour.h"

namespace Tavo {

// Copies a computed number into a part variable whenever it changes.
class LinkModule : public engine::Behaviour {
public:
    Variables::Composed_Float input;
    Variables::Float_Reference output;

protected:
    void OnCreate() override;

private:
    void Apply();
};

}  // namespace Tavo
