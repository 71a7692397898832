/*
 * Turns a flame's settings into a quad mesh once per frame. The late update picks a random texture
 * offset, samples the sea-level and vacuum curves into two outlines, blends them point by point
 * and widens the result into four strips with texture coordinates and colours. The finished lists
 * go into the mesh of the filter found at start, which is created on first use. Too small a
 * profile count empties outline and mesh instead.
 */
#include "src/parts/modules/FlameModule.h"

#include "src/parts/geometry/QuadMapping.h"
#include "src/parts/rendering/FlameMaterial.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshFilter.h"
#include "engine/render/mesh/MeshRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace Tavo {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

constexpr int kStrips = 4;
// Alpha at the five borders of the four strips: strip j fades from entry j to entry j + 1, so
// strip 0 runs from clear at the outer edge to 0.7.
constexpr std::array<float, kStrips + 1> kColumnAlpha = {0.0f, 0.7f, 1.0f, 0.7f, 0.0f};

// "Engine/Flame" below its part, for messages.
std::string PathOf(const engine::Transform* transform) {
    std::string path = transform->sceneObject()->name();
    for (const engine::Transform* t = transform->parent(); t; t = t->parent())
        path = t->sceneObject()->name() + "/" + path;
    return path;
}

// A pointed tip makes the quads at it triangles whose diagonals cross at a corner, where the projective
// weights divide by zero; a triangle maps evenly, so those quads take plain weights.
std::array<float, 4> Weights(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const std::array<float, 4> w = QuadMapping::GetProjectiveWeights(a, b, c, d);
    for (const float weight : w)
        if (!std::isfinite(weight)) return {1.0f, 1.0f, 1.0f, 1.0f};
    return w;
}

}  // namespace

void FlameModule::OnCreate() {
    // Said at creation too, so a template with a bad count is caught before anything draws.
    CountUsable();
}

void FlameModule::OnStart() {
    meshHolder = GetComponent<engine::MeshFilter>();
    if (!meshHolder && !reportedHolder_) {
        reportedHolder_ = true;
        engine::Log::Error("The flame " + PathOf(transform()) + " has no mesh filter; it draws nothing");
    }
    if (auto* renderer = GetComponent<engine::MeshRenderer>(); renderer && !renderer->sharedMaterial())
        renderer->SetSharedMaterial(FlameMaterial::Shared());
}

void FlameModule::LateUpdate() {
    RebuildMesh();
}

bool FlameModule::CountUsable() {
    // The sampling and the fade divide by count - 1, so a count of 1 would divide by zero.
    if (count >= 2) return true;
    if (!reportedCount_) {
        reportedCount_ = true;
        engine::Log::Error("The flame " + PathOf(transform()) + " has " + std::to_string(count) +
                           " profile points, fewer than the 2 it needs; it draws nothing");
    }
    return false;
}

void FlameModule::RebuildMesh() {
    RebuildMesh(engine::Random::shared().ValueBelowOne());
}

// Throttle scales the distance at which the curve is read as well as the drawn one, so a low
// throttle cuts the flame off nearer the nozzle instead of squeezing its whole outline. With a
// last key at 10, count 3 and throttle 0.5, t is 5, 2.5 and 0. The start width is added after
// scaling, so the scale leaves it unchanged.
void FlameModule::BuildProfile(const engine::FloatCurve& curve, Vector3 scale,
                               std::vector<Vector2>& out) const {
    const float length = curve.LastKeyTime();
    const float last = static_cast<float>(count - 1);
    out.clear();
    for (int i = 0; i < count; ++i) {
        // P0 lies at the far tip, P(count-1) at the nozzle.
        const float t = (length - length * static_cast<float>(i) / last) * throttle;
        out.emplace_back(startWidth + scale.z * scale.x * curve.Evaluate(t), -scale.z * scale.y * t);
    }
}

void FlameModule::RebuildMesh(float textureOffset) {
    engine::MeshFilter* holder = meshHolder.Get();
    if (!CountUsable()) {
        points_.clear();
        // Without this the last drawn flame would stay in the mesh.
        if (holder && holder->mesh()) holder->mesh()->Clear();
        return;
    }
    BuildProfile(ground, scaleGround, points_);
    BuildProfile(vac, scaleVac, vacuumPoints_);
    const float blend = std::clamp(vacuum, 0.0f, 1.0f);
    // Both outlines hold count points, so equal indexes pair up. A half-width of 1 at sea level
    // and 3 in vacuum gives 1.5 at a blend of 0.25.
    for (std::size_t i = 0; i < points_.size(); ++i)
        points_[i] = points_[i] + (vacuumPoints_[i] - points_[i]) * blend;

    // Gives the x of column border j for half-width w, mirrored about the centre. With w 2,
    // edgePercent 0.5 and edgeFixed 0.1 the borders lie at -3.1, -2, 0, 2 and 3.1.
    const auto edge = [this](int j, float w) {
        switch (j) {
            case 0:
                return -(edgePercent + 1.0f) * w - edgeFixed;
            case 1:
                return -w;
            case 2:
                return 0.0f;
            case 3:
                return w;
            default:
                return edgeFixed + (edgePercent + 1.0f) * w;
        }
    };
    const float last = static_cast<float>(count - 1);
    // Runs from the tip to 1 at the nozzle: with count 3 and power 3 the rows get 0, 0.125 and 1.
    const auto rowAlpha = [&](int i) { return std::pow(static_cast<float>(i) / last, opacityPower); };
    const auto column = [&](int j) { return textureOffset + textureAmount * static_cast<float>(j) / 4.0f; };

    // A count of 3 gives 2 quads in each of 4 strips, so 32 vertices. Neighbouring quads share
    // none, because the weight stored at a corner belongs to one quad.
    const std::size_t vertexCount = static_cast<std::size_t>(kStrips) * 4 * (points_.size() - 1);
    vertices_.clear();
    uvs_.clear();
    colors_.clear();
    vertices_.reserve(vertexCount);
    uvs_.reserve(vertexCount);
    colors_.reserve(vertexCount);
    for (int j = 0; j < kStrips; ++j) {
        const float u0 = column(j);
        const float u1 = column(j + 1);
        for (int k = 0; k + 1 < count; ++k) {
            const Vector2 near = points_[static_cast<std::size_t>(k + 1)];  // towards the nozzle
            const Vector2 far = points_[static_cast<std::size_t>(k)];
            const Vector2 a{edge(j, near.x), near.y};
            const Vector2 b{edge(j + 1, near.x), near.y};
            const Vector2 c{edge(j + 1, far.x), far.y};
            const Vector2 d{edge(j, far.x), far.y};
            // One at a time: the space is reserved, and a list insert is not inlined.
            vertices_.push_back(Vector3(a));
            vertices_.push_back(Vector3(b));
            vertices_.push_back(Vector3(c));
            vertices_.push_back(Vector3(d));

            const std::array<float, 4> w = Weights(a, b, c, d);
            const float vNear = static_cast<float>(k + 1) / last;
            const float vFar = static_cast<float>(k) / last;
            // u and v are stored multiplied by the weight, which goes along as the third
            // component, so dividing by it after interpolation gives them back.
            uvs_.push_back(Vector3(u0 * w[0], vNear * w[0], w[0]));
            uvs_.push_back(Vector3(u1 * w[1], vNear * w[1], w[1]));
            uvs_.push_back(Vector3(u1 * w[2], vFar * w[2], w[2]));
            uvs_.push_back(Vector3(u0 * w[3], vFar * w[3], w[3]));

            const float aNear = rowAlpha(k + 1);
            const float aFar = rowAlpha(k);
            const float a0 = kColumnAlpha[static_cast<std::size_t>(j)];
            const float a1 = kColumnAlpha[static_cast<std::size_t>(j + 1)];
            colors_.push_back(Color(1, 1, 1, a0 * aNear));
            colors_.push_back(Color(1, 1, 1, a1 * aNear));
            colors_.push_back(Color(1, 1, 1, a1 * aFar));
            colors_.push_back(Color(1, 1, 1, a0 * aFar));
        }
    }
    // The lists are swapped into the mesh below, so each comes back as the mesh's emptied storage.
    indices_.resize(vertexCount);
    for (std::size_t i = 0; i < vertexCount; ++i) indices_[i] = static_cast<std::uint32_t>(i);

    // Without a holder the outline has still been updated, so points() stays current.
    if (!holder) return;
    if (!holder->mesh()) holder->SetMesh(engine::Mesh::Create(sceneObject()->name()));
    engine::Mesh& mesh = *holder->mesh();
    mesh.Clear();
    mesh.SwapVertices(vertices_);
    mesh.SwapUVs(0, uvs_);
    mesh.SwapColors(colors_);
    mesh.SwapIndices(indices_, engine::MeshTopology::Quads);
    mesh.RecalculateBounds();
}

}  // namespace Tavo
