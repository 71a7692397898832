#pragma once
#include "src/foundation/variables/Vector2_Local.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <memory>

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace Tavo {

// The build area: a 20 x 100 rectangle from the grid's origin, with the symmetry line at x = 10, shown by a
// grid sprite, a centre marker and four borders. With the infinite-area cheat the limits go: the borders
// hide and a fixed-size grid sprite follows the camera in whole units.
class BuildGridSize : public engine::Behaviour {
public:
    static constexpr engine::Vector2 kAreaSize{20.0f, 100.0f};

    Variables::Vector2_Local size;  // (0, 0) while the area is infinite
    float centerX = 10.0f;          // half the finite width, also while the area is infinite
    std::shared_ptr<const engine::Sprite> newBackgroundTest;  // the grid with the new-build switch on
    engine::Ref<engine::SpriteRenderer> gridSprite;
    engine::Ref<engine::SpriteRenderer> centerMarker;
    engine::Ref<engine::SpriteRenderer> border_Left;
    engine::Ref<engine::SpriteRenderer> border_Right;
    engine::Ref<engine::SpriteRenderer> border_Bottom;
    engine::Ref<engine::SpriteRenderer> border_Top;
    engine::Vector2 infiniteGridSpriteSize{120.0f, 240.0f};

    static bool IsInfinite();
    // (0, 0) for the infinite area when asked, else (20, 100).
    static engine::Vector2 GetBuildAreaSize(bool zeroWhenInfinite);

    // The generated pictures, for sprite renderers the scene left empty: the grid tiles from its lower-left
    // corner, the centre line grows up from the area's bottom, the borders are unit squares about their
    // centre. Names in texgen's "Build" folder.
    void LoadSprites();
    // When the build scene starts.
    void Initialize();
    // Also whenever a cheat is toggled.
    void UpdateBuildSpaceSize();
    // Strictly inside the area grown by the margin on every side; always with the infinite area.
    bool InsideGrid(engine::Vector2 worldPoint, float margin) const;

protected:
    void Update() override;

private:
    void RefreshSprites();
    // The infinite grid under the camera, in whole units.
    void FollowCamera();
};

}  // namespace Tavo
