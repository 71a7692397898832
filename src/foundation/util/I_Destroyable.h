#pragma once
#include "engine/core/HandlerList.h"

namespace Tavo {

// A scene object that announces its own destruction through one callback list, which whoever wants to
// hear of it reads, extends or trims, and writes back.
class I_Destroyable {
public:
    virtual ~I_Destroyable() = default;

    virtual void SetOnDestroy(engine::HandlerList<> callback) = 0;
    virtual engine::HandlerList<> GetOnDestroy() const = 0;
};

}  // namespace Tavo
