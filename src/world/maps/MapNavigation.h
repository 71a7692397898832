#pragma once
#include "src/world/scene/MapObject_Local.h"

#include "engine/core/Behaviour.h"

namespace Tavo {

class SelectableObject;

// The object the player navigates to.
class MapNavigation : public engine::Behaviour {
public:
    MapObject_Local target;  // none when not navigating

    // Makes the object the target, or clears the target when it already is.
    void ToggleTarget(SelectableObject* object);

    // The map frame's navigation aids towards the target; nothing until navigation planning lands.
    void DrawNavigation();
    // The icon over the target, shown only when asked.
    void DrawTargetIcon(bool show);

protected:
    void OnCreate() override;
};

}  // namespace Tavo
