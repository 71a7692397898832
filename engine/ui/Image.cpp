/*
 * Fills an image's rectangle with a sprite, or with plain colour when there is none: as one quad,
 * as a grid that keeps its borders unstretched, or as a partly filled bar or pie. Setters store a
 * value and mark the vertices dirty, and those that can affect the wanted size mark the layout
 * too. PopulateMesh then picks the shape from the type. Bars and pies are worked out in a unit
 * square, and Area maps that square onto the rectangle and the texture together, so a partial fill
 * reveals the picture rather than squeezing it.
 */
#include "engine/ui/Image.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr float kDegreesToRadians = 0.017453292f;

// Maps points of the unit square onto the rectangle and the sprite's texture area together.
struct Area {
    Rect rect;
    Rect uv;
    Color color;

    UIMesh::Vertex At(float nx, float ny) const {
        return {Vector3(rect.x + nx * rect.width, rect.y + ny * rect.height, 0), color,
                Vector2(uv.x + nx * uv.width, uv.y + ny * uv.height)};
    }
    void Quad(UIMesh::Batch& b, float x0, float y0, float x1, float y1) const {
        // The corners go lower left, upper left, upper right, lower right, the same order Sliced
        // uses.
        UIMesh::AddQuad(b, At(x0, y0), At(x0, y1), At(x1, y1), At(x1, y0));
    }
};

// Where a ray from `from` (inside the unit square or on its edge) leaves the square.
Vector2 Exit(Vector2 from, float degrees) {
    const float a = degrees * kDegreesToRadians;
    const Vector2 d(std::cos(a), std::sin(a));
    constexpr float kFlat = 1e-6f;  // cos(90) in float is not quite 0
    // Larger than any exit distance: the direction has length 1 and the square's diagonal is about
    // 1.41. From (0.5, 0.5) at 45 degrees, t becomes about 0.707 and the exit is (1, 1).
    float t = 4.0f;
    // Near-zero components are skipped. From a corner at x = 0, a tiny negative d.x would
    // otherwise give t = 0 and end the ray where it starts.
    if (d.x > kFlat) t = std::min(t, (1.0f - from.x) / d.x);
    if (d.x < -kFlat) t = std::min(t, -from.x / d.x);
    if (d.y > kFlat) t = std::min(t, (1.0f - from.y) / d.y);
    if (d.y < -kFlat) t = std::min(t, -from.y / d.y);
    return {std::clamp(from.x + d.x * t, 0.0f, 1.0f), std::clamp(from.y + d.y * t, 0.0f, 1.0f)};
}

float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
    float w = std::fmod(degrees, 360.0f);
    return w < 0 ? w + 360.0f : w;
}

}  // namespace

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    SetVerticesDirty();
    SetLayoutDirty();
}

void Image::SetType(Type type) {
    type_ = type;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Image::SetSliceBorder(Vector4 border) {
    border_ = border;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Image::SetFillMethod(FillMethod method) {
    fillMethod_ = method;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    fillOrigin_ = origin;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so setting 1.5 on a full image rebuilds nothing.
    const float clamped = std::clamp(amount, 0.0f, 1.0f);
    if (clamped == fillAmount_) return;
    fillAmount_ = clamped;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise) {
    fillClockwise_ = clockwise;
    SetVerticesDirty();
}

float Image::UnitsPerTexel() const {
    return sprite_ ? kReferencePixelsPerUnit / sprite_->pixelsPerUnit() : 1.0f;
}

float Image::minSize(Axis axis) const {
    // Only a sliced image has a minimum: its two opposite borders, x and z across, y and w
    // upwards.
    if (type_ != Type::Sliced || !sprite_) return 0;
    const float texels = axis == Axis::Horizontal ? border_.x + border_.z : border_.y + border_.w;
    return texels * UnitsPerTexel();
}

float Image::preferredSize(Axis axis) const {
    if (!sprite_) return 0;
    const Rect r = sprite_->rect();
    return (axis == Axis::Horizontal ? r.width : r.height) * UnitsPerTexel();
}

void Image::PopulateMesh(UIMesh& mesh) {
    const Rect r = rectTransform()->rect();
    const Rect uv = sprite_ ? sprite_->uvRect() : Rect(0, 0, 1, 1);
    const Color c = color();
    switch (type_) {
        case Type::Sliced:
            // Without a sprite or a positive border there is nothing to slice, and the single quad
            // below is drawn.
            if (sprite_ && (border_.x > 0 || border_.y > 0 || border_.z > 0 || border_.w > 0)) {
                Sliced(mesh, r, uv, c);
                return;
            }
            break;
        case Type::Filled:
            Filled(mesh, r, uv, c);
            return;
        case Type::Simple:
            break;
    }
    Area{r, uv, c}.Quad(mesh.Use(sprite_ ? sprite_->texture() : nullptr), 0, 0, 1, 1);
}

void Image::Sliced(UIMesh& mesh, Rect r, Rect uv, Color c) const {
    // Needs a sprite; PopulateMesh checks for one before calling.
    const Texture& texture = *sprite_->texture();
    const float tw = static_cast<float>(std::max(texture.width(), 1));
    const float th = static_cast<float>(std::max(texture.height(), 1));
    const float k = UnitsPerTexel();
    float left = border_.x * k, bottom = border_.y * k, right = border_.z * k, top = border_.w * k;
    // A rectangle smaller than its borders shows them shrunk in proportion.
    const float w = std::fabs(r.width), h = std::fabs(r.height);
    if (left + right > w && left + right > 0) {
        // Borders of 30 and 10 in a width of 20 get s = 0.5 and become 15 and 5, which meet with
        // no middle left.
        const float s = w / (left + right);
        left *= s;
        right *= s;
    }
    if (bottom + top > h && bottom + top > 0) {
        const float s = h / (bottom + top);
        bottom *= s;
        top *= s;
    }
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    // Texture borders use the unshrunk texel sizes, so a border squeezed on screen still shows its
    // whole picture.
    const float us[4] = {uv.xMin(), uv.xMin() + border_.x / tw, uv.xMax() - border_.z / tw, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + border_.y / th, uv.yMax() - border_.w / th, uv.yMax()};
    UIMesh::Batch& batch = mesh.Use(sprite_->texture());
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // A border of 0 makes two neighbouring lines equal; that column or row has no area and
            // is skipped.
            if (xs[i + 1] == xs[i] || ys[j + 1] == ys[j]) continue;
            const auto v = [&](int x, int y) {
                return UIMesh::Vertex{Vector3(xs[x], ys[y], 0), c, Vector2(us[x], vs[y])};
            };
            UIMesh::AddQuad(batch, v(i, j), v(i, j + 1), v(i + 1, j + 1), v(i + 1, j));
        }
}

void Image::Filled(UIMesh& mesh, Rect r, Rect uv, Color c) const {
    const float f = fillAmount_;
    // Returns before a batch is requested, so an empty fill adds nothing to the mesh.
    if (f <= 0) return;
    const Area area{r, uv, c};
    UIMesh::Batch& batch = mesh.Use(sprite_ ? sprite_->texture() : nullptr);
    if (fillMethod_ == FillMethod::Horizontal) {
        // Origin 1 fills from the right: an amount of 0.25 covers x from 0.75 to 1. Other values
        // fill from the left.
        if (fillOrigin_ == 1)
            area.Quad(batch, 1 - f, 0, 1, 1);
        else
            area.Quad(batch, 0, 0, f, 1);
        return;
    }
    if (fillMethod_ == FillMethod::Vertical) {
        if (fillOrigin_ == 1)
            area.Quad(batch, 0, 1 - f, 1, 1);
        else
            area.Quad(batch, 0, 0, 1, f);
        return;
    }

    // A pie in the unit square: a centre, the direction into the square from it, and half the angle.
    Vector2 center(0.5f, 0.5f);
    float inward = 90;
    float half = 180;
    // Brings any integer into 0 to 3, negatives included: -1 becomes 3 and 5 becomes 1. The tables
    // below are indexed with it.
    const int origin = ((fillOrigin_ % 4) + 4) % 4;
    if (fillMethod_ == FillMethod::Radial90) {
        static constexpr Vector2 kCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // Each angle points from its corner to the opposite one, so 45 degrees to either side
        // reaches the two adjoining edges.
        static constexpr float kInward[4] = {45, -45, -135, 135};
        center = kCorners[origin];
        inward = kInward[origin];
        half = 45;
    } else if (fillMethod_ == FillMethod::Radial180) {
        static constexpr Vector2 kEdges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static constexpr float kInward[4] = {90, 0, -90, 180};
        center = kEdges[origin];
        inward = kInward[origin];
        half = 90;
    } else {
        // Radial360 starts at the origin side: bottom, right, top, left.
        static constexpr float kInward[4] = {90, 180, -90, 0};
        inward = kInward[origin];
    }
    const float turn = fillClockwise_ ? -1.0f : 1.0f;  // clockwise turns to smaller angles
    // The pie starts at one side of the inward direction and turns across it. For Radial90 at
    // origin 0, clockwise, the start is 45 + 45 = 90 degrees; an amount of 0.5 sweeps 45 and ends
    // at the opposite corner.
    const float start = inward - turn * half;
    const float sweep = 2.0f * half * f;

    std::vector<Vector2> rim{Exit(center, start)};
    struct Corner {
        float along;
        Vector2 at;
    };
    std::vector<Corner> corners;
    for (Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
        const Vector2 d = corner - center;
        // For Radial90 the centre is itself a corner, which has no direction from the centre.
        if (d.SqrMagnitude() < 1e-12f) continue;
        const float angle = std::atan2(d.y, d.x) / kDegreesToRadians;
        const float along = Wrap360((angle - start) * turn);
        // Keeps corners strictly between the two ends. One that coincides with an end is already
        // on the rim through Exit and would add a triangle without area.
        if (along > 1e-4f && along < sweep - 1e-4f) corners.push_back({along, corner});
    }
    // The rim must follow the turn, whereas the corners were collected in a fixed order.
    std::sort(corners.begin(), corners.end(),
              [](const Corner& a, const Corner& b) { return a.along < b.along; });
    for (const Corner& corner : corners) rim.push_back(corner.at);
    rim.push_back(Exit(center, start + turn * sweep));

    const UIMesh::Vertex hub = area.At(center.x, center.y);
    // Neighbouring rim points form a fan around the centre. A full Radial360 has 4 corners between
    // its two ends, so 6 rim points and 5 triangles.
    for (size_t i = 0; i + 1 < rim.size(); ++i)
        UIMesh::AddTriangle(batch, hub, area.At(rim[i].x, rim[i].y), area.At(rim[i + 1].x, rim[i + 1].y));
}

}  // namespace engine
