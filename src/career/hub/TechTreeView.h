#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectChangeListener.h"

#include <string>
#include <vector>

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace Tavo {

class Button;
class ScrollElement;
class TechTreeNode;
struct InputEndData;
struct ZoomData;

// The hub's research panel: the trees it shows, each from one root element, dragged by the background and
// pinch-zoomed about the fingers. A clicked node flies, enlarged, to the selected spot and back.
class TechTreeView : public engine::Behaviour, public engine::RectChangeListener {
public:
    struct Root {
        std::string codeName;      // name_ID of a root element
        engine::Vector2 position;  // of the root's node in the tree holder
    };

    // Zoom limits of the tree holder's uniform scale. A tree too large for the panel even at kMinScale
    // lowers the floor to the scale that shows it whole (see ZoomFloor).
    static constexpr float kMinScale = 0.35f;
    static constexpr float kMaxScale = 0.9f;
    // After a deselection the tree is shown at most this large, or at the readable scale where that is more.
    static constexpr float kDeselectMaxScale = 0.8f;
    // The selection flight takes kSelectBaseSeconds plus one second per kSelectUnitsPerSecond of travel.
    static constexpr float kSelectUnitsPerSecond = 5000.0f;
    static constexpr float kSelectBaseSeconds = 0.4f;
    static constexpr float kDeselectSeconds = 0.35f;

    // Template fields.
    engine::Ref<engine::RectTransform> treeHolder;      // all nodes and lines; moved and scaled
    engine::Ref<engine::RectTransform> selectedHolder;  // where a selected node is shown, at its scale
    engine::Ref<Button> tabBackground;                  // drag, zoom and click source
    engine::Ref<ScrollElement> viewScroller;
    std::vector<Root> roots;

    // Selection state.
    engine::Ref<TechTreeNode> selectedNode;
    engine::Ref<engine::Transform> nodeParent;  // what held the selected node (the tree holder)
    engine::Vector2 nodeLocalPosition;
    float treeScale = 1.0f;  // of nodeParent when the selection began
    bool animating = false;

    // Deselects the selected node (whatever `node` is), else selects `node`; ignored while animating.
    void ToggleSelect(TechTreeNode* node, float delay);

    void OnBackgroundClick(const InputEndData& data);
    // A factor that is not finite and positive is ignored: it would leave the scale undefined.
    void OnZoom(const ZoomData& data);

    // t^2 / (2(t^2 - t) + 1) over t clamped to [0, 1]: slow at both ends.
    static float Ease(float t);

    // Node texts are drawn at least this many pixels high when the tree opens.
    static constexpr float kReadableTextPixels = 10.0f;

    // Scales the tree holder down from its first scale until every node lies inside the panel and
    // centres the nodes in it. Where the whole tree would leave the node texts unreadable, opens at the
    // readable scale instead with the root at the bottom middle, the rest a drag or zoom away. Done
    // again whenever the panel changes size.
    void FitTreeToPanel();
    // The smallest scale at which every node face's text is kReadableTextPixels high on the screen.
    float ReadableScale() const;
    // The smallest scale a zoom may reach: kMinScale, or less where the last fit needed less to show the
    // whole tree, so that zooming out never jumps in and always gets back to all of it.
    float ZoomFloor() const { return zoomFloor_; }
    void OnRectTransformChanged() override;

protected:
    void OnStart() override;

private:
    engine::Routine SelectAnimation(TechTreeNode* node, float delay);
    engine::Routine DeselectAnimation(float delay);
    // The target of nodeParent's local position that puts `node` onto the selected spot.
    engine::Vector2 PositionOnSelectedSpot(const TechTreeNode& node) const;

    // Puts the selected spot where the template has it, or, where the node's selected view (its selected
    // holder and all shown under it) would not fit the panel there, smaller and centred in the panel.
    void FitSelectedSpot(const TechTreeNode& node);
    // The nodes' extent in the holder's own units; false when it holds none.
    bool NodeBounds(engine::Vector2& low, engine::Vector2& high) const;
    // Where a drag from the holder's local position `from` toward `to` may take the tree.
    engine::Vector2 LimitTreeMove(engine::Vector2 from, engine::Vector2 to) const;
    // Per axis, the holder's local positions that keep the tree, at `scale`, on the panel; false when it
    // holds no nodes.
    bool TreeRange(float scale, engine::Vector2& least, engine::Vector2& most) const;
    // The holder's local position nearest `wanted` that keeps the tree, at `scale`, within that range.
    engine::Vector2 KeepTreeOn(engine::Vector2 wanted, float scale) const;

    float firstScale_ = -1.0f;  // the holder's scale from the template; taken at the first fit
    bool fitPending_ = false;   // the panel changed size while a node was selected
    float zoomFloor_ = kMinScale;
    float spotScale_ = -1.0f;  // the selected spot's scale and place from the template; taken at first use
    engine::Vector2 spotPosition_;
    engine::Vector2 viewBeforeSelect_;  // the holder's local position as the selection began
};

}  // namespace Tavo
