#pragma once
#include "src/parts/UsePartEvent.h"
#include "src/translations/TranslationVariable.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tavo {

class SurfaceData;

// Passes a use on only while an attachment surface is free, so a part cannot fire into a neighbour;
// otherwise it tells the player why.
class IsCoveredModule : public engine::Component {
public:
    engine::Ref<SurfaceData> surface;
    TranslationVariable onCoveredMsg;  // empty: refuse without a word
    UsePartEvent onPartUsed;

    void Activate(UsePartData& data);
};

}  // namespace Tavo
