#pragma once
#include "src/foundation/variables/Bool_Local.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo {

class MapTimewarpTo;

// Opens and closes the map.
class MapManager : public engine::Behaviour {
public:
    Variables::Bool_Local mapMode;  // true while the map is open
    engine::Ref<MapTimewarpTo> timewarpTo;

protected:
    void OnCreate() override;
};

}  // namespace Tavo
