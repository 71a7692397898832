#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <unordered_map>
#include <vector>

namespace engine {
class Canvas;
class RectTransform;
class Transform;
}  // namespace engine

namespace Tavo {

class Button;
class Touchable;
struct TouchPosition;

// The hit test: every touchable that takes pointer events, sorted so the one drawn on top comes first.
// A button's layout priority goes before the draw order; a hit blocker swallows what is drawn between it
// and its end object.
class Pointcast {
public:
    // Keys of objects in the base scene start with this, above every game scene's build index: the shared
    // menus live there and are drawn over the game scenes, so they must be hit before the touchables below.
    static constexpr int kBaseSceneKey = 1 << 20;

    // Kept in hit-test order: sorted again on the next search after a registration or a change of the
    // hierarchy, never per search while nothing changed.
    static inline std::vector<Touchable*> touchables;
    static inline std::unordered_map<const engine::RectTransform*, engine::Ref<engine::Canvas>>
        canvasByTransform;

    static void Register(Touchable* touchable);
    static void Unregister(Touchable* touchable);
    // The game screen joins and leaves directly, at the end and without a canvas entry.
    static void AddDirect(Touchable* touchable);
    static void RemoveDirect(Touchable* touchable);
    // Bumps on every change of the registry (the hover check compares it).
    static unsigned version() { return version_; }

    // The topmost touchable under the position. A toolkit widget (slider, input field, drop-down) drawn
    // there counts as topmost: the toolkit drives it, and the answer is the stand-in that takes the press
    // so that nothing of the game below hears it.
    static Touchable* FindTouchable(const TouchPosition& position);
    // The toolkit widget under the position, as the game's stand-in, or null.
    static Touchable* WidgetUnder(const TouchPosition& position);
    static Button* FindScrollButton(const TouchPosition& position);
    static bool PointInRect(const TouchPosition& position, const engine::Transform* transform,
                            bool advancedBorder = false, float border = 0, float top = 0, float bottom = 0,
                            float left = 0, float right = 0);
    static std::vector<int> GetPriority(const engine::Transform* transform);
    // The world point under a screen pixel on the plane of `transform` (its world z). On a canvas drawn
    // through a camera the point goes through that camera, as the hit test converts it (the build
    // scene's positioner when there is one); elsewhere a pixel is a world unit.
    static engine::Vector3 ScreenToWorld(engine::Vector2 pixel, const engine::Transform* transform);
    // The same key into `key`, keeping its capacity.
    static void GetPriority(const engine::Transform* transform, std::vector<int>& key);

    // Sorts `touchables` if anything it depends on changed since the last sort.
    static void EnsureSorted();
    // Number of sorts so far (tests: a still scene sorts nothing).
    static unsigned sortCount() { return sortCount_; }
    static int ComparePriority(const std::vector<int>& a, const std::vector<int>& b);

private:
    // What the order was computed from, one per entry of `touchables`, in the same order.
    struct SortedEntry {
        Touchable* touchable;
        const Button* button;  // the same touchable when it is a button: its priority is read each search
        int layoutPriority;
        std::vector<int> key;
    };

    static void Sort();
    // Also takes up priorities changed since the sort.
    static bool OrderIsCurrent(bool& prioritiesChanged);
    static inline std::vector<SortedEntry> sorted_;
    static inline bool dirty_ = true;
    static inline unsigned sortedHierarchy_ = 0;
    static inline unsigned version_ = 0;
    static inline unsigned sortCount_ = 0;
};

}  // namespace Tavo
