#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <vector>

namespace engine {
class Camera;
class Texture;
}  // namespace engine

namespace Tavo {

class Part;
class PartSave;
class VariantRef;
struct Blueprint;

// Draws pictures of parts on demand: its perspective camera sees only the "Part Icon" layer, so the parts
// to draw are moved into that layer, framed and rendered once into a new image with a depth buffer, which
// the caller owns. Parts made only for an icon are destroyed again after the render.
class PartIconRenderer : public engine::Behaviour {
public:
    static inline engine::Ref<PartIconRenderer> main;
    static constexpr engine::Color kSharingBackground{0.239f, 0.376f, 0.576f, 1.0f};

    engine::Ref<engine::Camera> camera;  // the camera on this object, taken at creation

    // The caller's part, left in the icon layer; `size` is the icon's display size.
    std::shared_ptr<engine::Texture> CreatePartIcon_PickGrid(Part& part, engine::Vector2& size);
    // A saved part `width` pixels wide, as tall as it needs; landing legs are drawn folded.
    virtual std::shared_ptr<engine::Texture> CreatePartIcon_Staging(const PartSave& save, int width);
    // The variants in a row, `height` pixels high and at most `aspectRatio` times as wide; set on their
    // bottoms, or on their vertical centres with `center`.
    virtual std::shared_ptr<engine::Texture> CreatePartIcon_TechTree(const std::vector<VariantRef>& variants,
                                                                     int height, bool center,
                                                                     float aspectRatio);
    // The whole design, with a margin of 1, on the sharing blue.
    std::shared_ptr<engine::Texture> CreatePartIcon_Sharing(const Blueprint& blueprint, int width,
                                                            int height);

    // The framing of each kind of icon, from the parts' bounds: the world rectangle to show and the
    // icon's size in pixels.
    struct Frame {
        engine::Rect rect;
        int width = 0;
        int height = 0;
    };
    static Frame PickGridFrame(engine::Rect bounds, engine::Vector2& displaySize);
    static Frame StagingFrame(engine::Rect bounds, int width);
    static Frame TechTreeFrame(engine::Rect bounds, int height, float aspectRatio);

protected:
    void OnCreate() override;

private:
    // Moves the parts into the icon layer and renders `rect` into a new image of the size.
    std::shared_ptr<engine::Texture> Render(const std::vector<Part*>& parts, engine::Rect rect, int width,
                                            int height, engine::Color background);
    std::shared_ptr<engine::Texture> RenderAndDiscard(const std::vector<Part*>& parts, engine::Rect rect,
                                                      int width, int height, engine::Color background);
};

}  // namespace Tavo
