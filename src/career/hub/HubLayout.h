#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"

#include <vector>

namespace engine {
class RectTransform;
}

namespace Tavo {

class SpaceCenter;
namespace Cameras {
class CameraManager;
}

// Lays the hub out for the screen's shape: the button column stands under the view or beside it,
// whichever leaves the space centre the larger room, and the world view is framed so that the assembly
// building and the launch pad stand whole in that room, on the ground, clear of every button and plate.
class HubLayout : public engine::Behaviour {
public:
    enum class Placement { Below, Beside };

    // Canvas units.
    static constexpr float kEdge = 24;        // from the screen's edges, and kept between controls and view
    static constexpr float kBelowLift = 140;  // the column's foot above the screen's bottom when below
    // Room kept around the buildings, as fractions of their drawn width (sides) and height (sky, ground).
    static constexpr float kSideRoom = 0.06f;
    static constexpr float kSkyRoom = 0.3f;
    static constexpr float kGroundRoom = 0.3f;

    engine::Ref<engine::RectTransform> buttons;                 // the column of the hub's buttons
    std::vector<engine::Ref<engine::RectTransform>> topPlates;  // the funds and the menu button
    engine::Ref<SpaceCenter> spaceCenter;
    engine::Ref<Cameras::CameraManager> worldCamera;

    Placement placement() const { return placement_; }
    // The screen's room left for the view, in pixels from the lower-left corner, as last laid out.
    engine::Rect FreeArea() const { return freeArea_; }
    // Lays out again now for the screen's present shape and the buttons shown; false when it could not
    // (no view or buildings yet, or a window with no size).
    bool Apply();

protected:
    void LateUpdate() override;

private:
    void Place(Placement where);
    engine::Rect RoomFor(Placement where);

    Placement placement_ = Placement::Below;
    engine::Rect freeArea_;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    unsigned lastShown_ = 0;
    engine::Rect lastArea_;
};

}  // namespace Tavo
