/*
 * Builds a pipe part's mesh as a stack of quads, one per height slice. GenerateMesh lays the
 * colour, shape and shadow images along the pipe, has HeightSplit cut outline, images and tints at
 * shared heights, and passes them to BuildQuads, which joins them by index. Initialize binds
 * GenerateMesh to changes of the pipe and of a composed width, while the texture setters call it
 * directly. Each run rebuilds all the buffers from the current fields, so nothing is patched in
 * place.
 */
#include "src/parts/rendering/PipeMesh.h"

#include "src/app/services/GameManager.h"
#include "src/foundation/util/PipeShape.h"
#include "src/parts/geometry/HeightSplit.h"
#include "src/parts/geometry/PipeData.h"
#include "src/parts/geometry/PipeSegmentList.h"
#include "src/parts/geometry/QuadMapping.h"
#include "src/parts/geometry/TransformUtility.h"
#include "src/parts/rendering/ColorSegmentList.h"
#include "src/parts/rendering/PartTexture.h"
#include "src/parts/rendering/TextureSegmentList.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace Tavo {

namespace {

// Appends to the layers in the order colour, shape, shadow, which BuildQuads relies on. The shadow
// belongs to the shape texture, so a selector without a shape has no shadow either.
void Lay(const TextureSelector& selector, const PipeShape& pipe, Line range, float idealSize,
         const engine::Transform& transform, engine::Vector2 light,
         std::array<std::vector<TextureSegment>, 3>& out) {
    const TextureAssetBase* assets[3] = {
        selector.colorTexture.get(), selector.shapeTexture.get(),
        selector.shapeTexture ? selector.shapeTexture->shadowTex.get() : nullptr};
    for (size_t j = 0; j < 3; ++j) {
        if (!assets[j]) continue;
        for (TextureSegment& piece : assets[j]->GetSegments(pipe, range, idealSize, transform, light))
            out[j].push_back(std::move(piece));
    }
}

// Point across the pipe at share c of its width: 0 and 1 are the two edges, 0.5 the centre line.
engine::Vector2 At(const PipePoint& p, float c) {
    return p.position + p.width * (c - 0.5f);
}

}  // namespace

// The standard size leans towards the wider end: end widths 1 and 3 average 2, and the mean of 2
// and 3 gives 2.5. The pipe must have at least one point.
float PipeMesh::Textures::GetIdealSize(const PipeShape& pipe) {
    switch (widthMode) {
        case WidthMode::Standard: {
            const float w0 = pipe.points.front().width.Magnitude();
            const float w1 = pipe.points.back().width.Magnitude();
            return ((w0 + w1) / 2.0f + std::max(w0, w1)) / 2.0f;
        }
        case WidthMode::Composed:
            return width.Value();
    }
    throw std::runtime_error("Width mode is not supported: " + std::to_string(static_cast<int>(widthMode)));
}

std::array<std::vector<TextureSegment>, 3> PipeMesh::Textures::GetSegments(const PipeShape& pipe,
                                                                           const engine::Transform& transform,
                                                                           engine::Vector2 lightDirection) {
    std::array<std::vector<TextureSegment>, 3> out;
    const float h = pipe.points.back().height;
    // Measured on the whole pipe, so every key picks its image for the same width.
    const float size = GetIdealSize(pipe);
    if (textureMode == KeyMode::Single) {
        Lay(texture, pipe, {0.0f, h}, size, transform, lightDirection, out);
        return out;
    }
    if (textureMode != KeyMode::Multiple) return out;
    // Negative heights count down from the top: on a pipe 10 high, -2 means 8.
    auto fromEnd = [h](float height) { return height >= 0.0f ? height : h + height; };
    float start = 0.0f;
    for (const TextureKey& key : textures) {
        const float end = fromEnd(key.height);
        // A key ending at or below the previous one lays no stretch.
        if (end > start) Lay(key.texture, pipe, {start, end}, size, transform, lightDirection, out);
        start = end;
    }
    return out;
}

// A missing colour module gives white, which leaves the texture's colour unchanged when the shader
// multiplies by the tint.
engine::Color PipeMesh::ColorSelector::GetColor() const {
    if (type == SourceType::Local) return colorBasic;
    const ColorModule* source = colorModule.Get();
    return source ? source->GetColor() : engine::Color::White();
}

// Each key has one colour at both ends, so tints change in hard steps: keys at 2 and 5 colour 0 to
// 2 and 2 to 5.
ColorSegments PipeMesh::Colors::GetColorSegments() const {
    ColorSegments out;
    if (mode == KeyMode::Single) {
        const engine::Color c = color.GetColor();
        out.segments.push_back({{c, c}, {0.0f, 0.0f}});
        return out;
    }
    if (mode != KeyMode::Multiple) return out;
    float start = 0.0f;
    for (const ColorKey& key : colors) {
        const engine::Color c = key.color.GetColor();
        out.segments.push_back({{c, c}, {start, key.height}});
        start = key.height;
    }
    return out;
}

void PipeMesh::Initialize() {
    const auto rebuild = engine::Handler<>::Bind(this, &PipeMesh::GenerateMesh);
    if (textures.widthMode == WidthMode::Composed) textures.width.OnChange() += rebuild;
    if (PipeData* pipe = pipeData.Get()) {
        pipe->onChange.AddOnChange(rebuild);
        pipe->SubscribeToComposedDepth(rebuild);
    }
    // Set before the first build, because GenerateMesh passes this flag to its gate.
    initialized = true;
    GenerateMesh();
}

// The light comes from the upper left, or from the upper right when depthMultiplier is negative.
// Under a root whose first child is the parts holder, the direction is taken in that holder's
// space, so turning the whole holder does not change which textures are mirrored.
engine::Vector2 PipeMesh::LightDirection() const {
    const PipeData* pipe = pipeData.Get();
    engine::Vector2 light(pipe ? -pipe->depthMultiplier : -1.0f, 1.0f);
    if (GameManager::main) {
        const engine::Transform* root = transform()->root();
        if (root->childCount() > 0 && root->GetChild(0)->sceneObject()->name() == "Parts Holder")
            light = TransformUtility::LocalToWorldDirection(*root->GetChild(0), light);
    }
    return light;
}

float PipeMesh::ShadingSlope(const PipePoint& a, const PipePoint& b) const {
    const float rise = b.height - a.height;
    float k = rise > 0.0f ? (b.width.Magnitude() - a.width.Magnitude()) / rise : 0.0f;
    k = std::clamp(k, -0.8f, 0.8f);
    if (TransformUtility::AngleToLight(*transform(), {0.0f, 1.0f}, {-1.0f, 1.0f}) < 90.0f) k = -k;
    const PipeData* pipe = pipeData.Get();
    return k * 0.2f * (pipe ? pipe->depthMultiplier : 1.0f);
}

// Narrows the image to a strip that is then stretched over the part: of 0..1, the left cover keeps
// 0..0.05, the centre 0.4..0.6, the right 0.95..1. It works from start to end, so a mirrored
// rectangle gives the mirrored strip. With several covers set, each narrows what the one before
// left.
Line2 PipeMesh::CoverRect(Line2 rect) const {
    if (leftCover) rect.end.x = rect.start.x + (rect.end.x - rect.start.x) * 0.05f;
    if (centerCover) {
        const float x0 = rect.start.x;
        const float size = rect.end.x - rect.start.x;
        rect.start.x = x0 + size * 0.4f;
        rect.end.x = x0 + size * 0.6f;
    }
    if (rightCover) rect.start.x = rect.start.x + (rect.end.x - rect.start.x) * 0.95f;
    return rect;
}

void PipeMesh::BuildQuads(const std::vector<PipePoint>& points,
                          const std::array<std::vector<TextureSegment>, 3>& layers,
                          const std::vector<ColorSegment>& tints, MeshBuffers& out) const {
    const size_t slices = points.size() < 2 ? 0 : points.size() - 1;
    // Checked before anything is written: a layer with fewer pieces than slices yields no quads at
    // all instead of reading past its end. Tints may run short, as they have a default below.
    for (const auto& layer : layers)
        if (layer.size() < slices) return;
    out.vertices.reserve(out.vertices.size() + 4 * slices);
    float previousSlope = 0.0f;
    for (size_t i = 0; i < slices; ++i) {
        const PipePoint& a = points[i];
        const PipePoint& b = points[i + 1];
        const float a0 = a.cutLeft, a1 = a.cutRight, b0 = b.cutLeft, b1 = b.cutRight;
        // Corner order is lower left, upper left, upper right, lower right. Every per-vertex array
        // below must follow it.
        for (engine::Vector2 p : {At(a, a0), At(b, b0), At(b, b1), At(a, a1)})
            out.vertices.emplace_back(p.x, p.y, 0.0f);
        // Taken from the uncut slice, so cutting the part does not alter how its texture tapers.
        const std::array<float, 4> q =
            QuadMapping::GetProjectiveWeights(At(a, 0.0f), At(b, 0.0f), At(b, 1.0f), At(a, 1.0f));
        const float widthA = a.width.Magnitude();
        const float widthB = b.width.Magnitude();

        PartTextureSet set;
        for (size_t j = 0; j < 3; ++j) {
            const TextureSegment& piece = layers[j][i];
            const bool metal = piece.source && piece.source->metalTexture;
            Line2 rect = piece.uvRect;
            if (j == 0 && !metal) rect = CoverRect(rect);
            // Both ends on one row: the ring shows a single line of the colour image over its
            // whole height.
            if (j == 0 && separatorRing) rect.end.y = rect.start.y;
            float x[4] = {a0, b0, b1, a1};
            std::array<float, 4> w = q;
            // A piece of width 0 or less cannot keep a width: it is stretched.
            if (piece.source && piece.source->fixedWidth && piece.width > 0.0f) {
                const float own[4] = {widthA, widthB, widthB, widthA};
                // Measures x in units of the piece's width from the centre line: a slice 4 wide
                // with a piece 2 wide runs from -0.5 to 1.5. Such coordinates are already even
                // across a tapering slice, hence the weights of 1.
                for (int k = 0; k < 4; ++k) x[k] = (x[k] - 0.5f) * own[k] / piece.width + 0.5f;
                w = {1.0f, 1.0f, 1.0f, 1.0f};
            }
            const float y[4] = {piece.uvRange.start, piece.uvRange.end, piece.uvRange.end,
                                piece.uvRange.start};
            for (int k = 0; k < 4; ++k) {
                const engine::Vector2 at = rect.Lerp(x[k], y[k]);
                // Stored multiplied by the weight, which the shader divides out per pixel. Plain
                // coordinates would kink along the diagonal where a tapering quad is split into
                // triangles.
                out.uvs[j].emplace_back(at.x * w[k], at.y * w[k], w[k]);
            }
        }
        set.colorTexture = layers[0][i].texture;
        set.shapeTexture = layers[1][i].texture;
        set.shadowTexture = layers[2][i].texture;

        const Color2 tint = i < tints.size() ? tints[i].colors : Color2{};
        out.colors.insert(out.colors.end(), {tint.start, tint.end, tint.end, tint.start});

        const float s1 = ShadingSlope(a, b);
        // Smooth shading starts a slice at the slope of the one below, so slopes 0 and 0.1 blend
        // from 0 to 0.1 across the second slice. The first slice has none below and uses its own.
        const float s0 = smoothShading && i > 0 ? previousSlope : s1;
        previousSlope = s1;
        out.shading.insert(out.shading.end(),
                           {engine::Vector3(s0 * q[0], 0.0f, q[0]), engine::Vector3(s1 * q[1], 0.0f, q[1]),
                            engine::Vector3(s1 * q[2], 0.0f, q[2]), engine::Vector3(s0 * q[3], 0.0f, q[3])});
        out.cutWidth.insert(out.cutWidth.end(), {engine::Vector3(a0 * q[0], widthA * q[0], q[0]),
                                                 engine::Vector3(b0 * q[1], widthB * q[1], q[1]),
                                                 engine::Vector3(b1 * q[2], widthB * q[2], q[2]),
                                                 engine::Vector3(a1 * q[3], widthA * q[3], q[3])});
        out.textures.push_back(std::move(set));
    }
}

void PipeMesh::GenerateMesh() {
    PipeData* pipe = pipeData.Get();
    if (!PassRegenerationGate(initialized, pipe)) return;

    MeshBuffers data;
    const PipeShape* shape = pipe ? pipe->pipe.get() : nullptr;
    // Without a usable shape the buffers stay empty and are still applied below.
    if (shape && shape->points.size() >= 2) {
        const float h = shape->points.back().height;
        std::array<std::vector<TextureSegment>, 3> laid =
            textures.GetSegments(*shape, *transform(), LightDirection());
        PipeSegmentList pointList(shape->points);
        TextureSegmentList layerLists[3] = {TextureSegmentList(std::move(laid[0])),
                                            TextureSegmentList(std::move(laid[1])),
                                            TextureSegmentList(std::move(laid[2]))};
        ColorSegmentList tintList(colors.GetColorSegments());
        HeightSplit* lists[5] = {&pointList, &layerLists[0], &layerLists[1], &layerLists[2], &tintList};
        // Slices must match across all five lists, since BuildQuads pairs them by index. Points at
        // 0, 4 and 10 with a tint change at 6 need the slices 0 to 4, 4 to 6 and 6 to 10.
        HeightSplit::SplitAll({0.0f, h}, lists);
        BuildQuads(pointList.points,
                   {std::move(layerLists[0].segments), std::move(layerLists[1].segments),
                    std::move(layerLists[2].segments)},
                   tintList.colors.segments, data);
    }
    // Quads share no vertices, because texture, tint and shading may differ on either side of a
    // common edge; so index k is simply vertex k.
    std::vector<std::uint32_t> indices(data.vertices.size());
    for (std::uint32_t k = 0; k < indices.size(); ++k) indices[k] = k;
    ApplyMeshData(data, std::move(indices), pipe ? pipe->BaseDepth() : 0.0f,
                  pipe ? pipe->depthMultiplier : 0.0f, engine::MeshTopology::Quads);
}

// Setting the same texture again neither rebuilds nor notifies. Listeners are called after the
// rebuild, so they find the new mesh in place.
void PipeMesh::SetColorTexture(std::shared_ptr<const ColorTexture> texture) {
    if (texture == textures.texture.colorTexture) return;
    textures.texture.colorTexture = std::move(texture);
    GenerateMesh();
    onSetColorTexture.Invoke();
}

// Also changes the shadow layer, which Lay takes from the shape texture.
void PipeMesh::SetShapeTexture(std::shared_ptr<const ShapeTexture> texture) {
    if (texture == textures.texture.shapeTexture) return;
    textures.texture.shapeTexture = std::move(texture);
    GenerateMesh();
}

}  // namespace Tavo
