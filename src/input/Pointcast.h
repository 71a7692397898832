#pragma once
#include "engine/core/Ref.h"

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

    static Touchable* FindTouchable(const TouchPosition& position);
    static Button* FindScrollButton(const TouchPosition& position);
    static bool PointInRect(const TouchPosition& position, const engine::Transform* transform,
                            bool advancedBorder = false, float border = 0, float top = 0, float bottom = 0,
                            float left = 0, float right = 0);
    static std::vector<int> GetPriority(const engine::Transform* transform);

    // Negative puts a first.
    static int Compare(Touchable* a, Touchable* b);
    static int ComparePriority(const std::vector<int>& a, const std::vector<int>& b);

private:
    static void Sort();
    static inline unsigned version_ = 0;
};

}  // namespace Tavo
