#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineTextureMode.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <vector>

namespace engine {

class Mesh;

// A strip through a list of points in the xy plane, its width and colour running from the start values
// to the end values along its length. Points are in world space unless `useWorldSpace` is off, then in
// the object's space. Uses the shared default material unless given another.
class LineRenderer final : public Renderer {
public:
    LineRenderer();
    ~LineRenderer() override;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at the origin.
    void SetPositionCount(int count);
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);
    const std::vector<Vector3>& positions() const { return positions_; }
    void SetPositions(std::vector<Vector3> positions);

    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    float startWidth() const { return startWidth_; }
    void SetStartWidth(float width);
    float endWidth() const { return endWidth_; }
    void SetEndWidth(float width);
    // Multiplies both widths.
    float widthMultiplier() const { return widthMultiplier_; }
    void SetWidthMultiplier(float multiplier);
    Color startColor() const { return startColor_; }
    void SetStartColor(Color color);
    Color endColor() const { return endColor_; }
    void SetEndColor(Color color);
    LineTextureMode textureMode() const { return textureMode_; }
    void SetTextureMode(LineTextureMode mode);

    Bounds bounds() const override;
    void CollectDraws(std::vector<DrawCall>& out) override;

private:
    friend class RenderFields;
    void Rebuild() const;
    void Dirty() { dirty_ = true; }

    std::vector<Vector3> positions_;
    bool useWorldSpace_ = true;
    bool loop_ = false;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    float widthMultiplier_ = 1.0f;
    Color startColor_ = Color::White();
    Color endColor_ = Color::White();
    LineTextureMode textureMode_ = LineTextureMode::Stretch;
    mutable bool dirty_ = true;
    std::shared_ptr<Mesh> mesh_;  // rebuilt in place, never replaced
};

}  // namespace engine
