#pragma once
#include "src/world/scene/SelectableObject.h"

#include "src/foundation/variables/Obs_Destroyable.h"

#include <utility>

namespace Tavo {

// An observable selectable object that forgets it when it is destroyed; the same object, or two absent
// ones, is no change.
class MapObject_Local : public Variables::Obs_Destroyable<SelectableObject> {
public:
    MapObject_Local() = default;
    explicit MapObject_Local(engine::Ref<SelectableObject> initial) : Obs_Destroyable(std::move(initial)) {}

protected:
    bool IsEqual(Arg a, Arg b) const override { return a.Get() == b.Get(); }
};

}  // namespace Tavo
