#pragma once
#include "src/builds/LineDrawer.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <string>
#include <vector>

namespace Tavo {

class Part;
class RenderSortingManager;

// The rectangle the player drags over empty build area; on release every part inside it is handed to the
// build menus, one group per grid.
class AreaSelect : public engine::Behaviour, public LineDrawer {
public:
    float width = 0.1f;
    std::string layer;
    engine::Ref<RenderSortingManager> renderSortingManager;
    engine::Vector2 selectionStart;
    engine::Vector2 selectionEnd;

    // An area larger than this counts as a use of the feature.
    static constexpr float kFeatureUseArea = 4.0f;

    bool Selecting() const { return selecting; }

    void StartSelect(engine::Vector2 worldPoint);
    void Drag(engine::Vector2 delta);
    // A second pointer cancels.
    void CancelSelect();
    void EndSelect();

    // The parts whose click outlines lie wholly inside the box (edges included). A part without click
    // outlines counts as inside, an outline without corners as outside.
    static std::vector<Part*> PartsInside(const std::vector<Part*>& parts, engine::Vector2 min,
                                          engine::Vector2 max);

    void Draw() override;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    bool selecting = false;
    bool registered = false;
};

}  // namespace Tavo
