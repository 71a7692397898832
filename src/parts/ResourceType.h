#pragma once
#include "src/translations/TranslationVariable.h"

namespace Tavo {

// One kind of resource (a fuel, say), a data record that resource modules name. Its values come from the
// assets.
class ResourceType {
public:
    TranslationVariable displayName;
    TranslationVariable resourceUnit;  // the unit its amounts are shown in
    double resourceMass = 0.0;         // tonnes per unit
    double transferRate = 0.0;         // units per second between tanks; 0: not transferable
};

}  // namespace Tavo
