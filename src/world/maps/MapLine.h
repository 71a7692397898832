#pragma once
#include "src/foundation/util/ObjectPool.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineTextureMode.h"

#include <memory>
#include <vector>

namespace engine {
class LineRenderer;
class Material;
class Sprite;
}  // namespace engine

namespace Tavo {

class MapView;
class Planet;

// One pool of map lines (the map has a solid and a dashed one). A map frame releases every line, then
// takes one per drawn orbit; widths and dash tiling follow the zoom so lines look the same on screen.
class MapLine : public engine::Behaviour {
public:
    engine::Ref<engine::LineRenderer> lineTemplate;  // every pooled line is a copy
    float lineWidth = 0.004f;                        // in constant-size units
    float tileSize = 1.0f;                           // one dash, in constant-size units
    engine::LineTextureMode lineTextureMode = engine::LineTextureMode::Stretch;
    // The picture the lines are drawn with (the dash); plain lines without one.
    std::shared_ptr<const engine::Sprite> lineTexture;
    std::unique_ptr<ObjectPool<engine::Ref<engine::LineRenderer>>> pool;  // made at start
    std::shared_ptr<engine::Material> material;  // shared by the pool's lines; its tiling follows the zoom

    // Shows a pooled line through `points` (map units from the planet), fading from `startColor` to
    // `endColor`. Nothing before the pool exists.
    void DrawLine(const std::vector<engine::Vector3>& points, const Planet& planet, engine::Color startColor,
                  engine::Color endColor);
    // Hides every pooled line; a map frame starts with this.
    void ReleaseAll();

    engine::Ref<engine::LineRenderer> CreateNew();
    static void Reset(engine::Ref<engine::LineRenderer>& line);
    // Widths and dash tiling for the current zoom.
    void UpdateWidth();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    float ConstantSize(float size) const;

    engine::Ref<MapView> view_;  // whose zoom the lines follow
};

}  // namespace Tavo
