#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/HandlerList.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <utility>
#include <vector>

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace Tavo {

class Button;
class I_TechTreeData;
class TechTreeView;

// One item on the research panel. Locked items show their lock marker and cannot be clicked; items to be
// drawn grey have their images recoloured by luminance. A node refreshes when it or its parent completes.
class TechTreeNode : public engine::Behaviour {
public:
    // Template fields.
    engine::Ref<Button> element;                        // the clickable face
    engine::Ref<engine::SceneObject> unselectedHolder;  // shown in the tree (optional)
    engine::Ref<engine::SceneObject> selectedHolder;    // shown while selected (optional)
    engine::Ref<engine::SceneObject> locked;            // lock marker (optional)
    std::vector<engine::Ref<engine::Image>> grayOut;

    engine::Ref<TechTreeView> treeView;
    // Per grayOut image: (grey, the colour it had when first refreshed). Taken once.
    std::vector<std::pair<engine::Color, engine::Color>> grayOutColors;
    engine::HandlerList<> onComplete;

    virtual void OnSelect() {}
    // The item shown; null before the node is initialised.
    virtual const I_TechTreeData* Data() const = 0;
    virtual void RefreshDisplay() {}

    // Remembers the panel, refreshes, and refreshes again whenever this node or a parent completes.
    void SetupParents(TechTreeView* view, const std::vector<TechTreeNode*>& parents);
    void Refresh();
    // Raises onComplete, then the hub's research progress.
    void OnCompleted();

    // (L, L, L, alpha) with L = 0.3 red + 0.59 green + 0.11 blue.
    static engine::Color Gray(engine::Color color);

protected:
    // Whether the item may be bought now; false before the node is initialised.
    bool Unlockable() const;
};

}  // namespace Tavo
