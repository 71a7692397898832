/*
 * Builds the flame mesh that trails behind the exposed outline. GenerateMesh copies the profile
 * (sideways spread and depth per row), joins the pieces into chains, gives each chain point a lean
 * that says how far its column of vertices tilts left or right, adds the points where the side
 * fades end, and emits one quad per chain segment and row step. The steps pass their results
 * through member lists that must stay in step: a chain of n points has n leans and n - 1 ranges.
 * All of it happens in the flow frame, and the transform turns the finished mesh back into the
 * world. OnCreate has to run first, since it makes the mesh that is filled here.
 */
#include "src/world/aero/AeroEffectMesh.h"

#include "src/parts/geometry/DebugDraw.h"
#include "src/parts/geometry/QuadMapping.h"
#include "src/world/aero/BasicMeshData.h"
#include "src/world/aero/CurvedMesh.h"
#include "src/world/aero/ReentryMaterial.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/materials/MaterialPropertyBlock.h"
#include "engine/render/materials/Shader.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshFilter.h"
#include "engine/render/mesh/MeshRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Tavo::World::Drag {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kChainJoin = 0.0009f;  // squared: pieces within 0.03 of each other form one chain
constexpr float kRadToDeg = 57.29578f;

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Squeezed quads at a chain's end have crossing diagonals at a corner; those take plain weights.
std::array<float, 4> Weights(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const std::array<float, 4> w = QuadMapping::GetProjectiveWeights(a, b, c, d);
    // One infinite or NaN weight discards all four, because the weights only mean something
    // relative to each other. With 1 at each corner the texture coordinates pass through unscaled.
    for (const float weight : w)
        if (!std::isfinite(weight)) return {1.0f, 1.0f, 1.0f, 1.0f};
    return w;
}

// Looked up on the first call and kept, so later steps do no lookup by name.
int TemperatureId() {
    static const int id = engine::Shader::PropertyToID("_Temperature");
    return id;
}
int OpacityId() {
    static const int id = engine::Shader::PropertyToID("_Opacity");
    return id;
}

}  // namespace

AeroEffectMesh::AeroEffectMesh() {
    SkipFrameCallbacks();
}

// Gives the component a mesh of its own, so rebuilding one flame cannot change another. A filter
// or renderer already assigned is kept; otherwise it is looked for on the owner, and either may be
// absent.
std::shared_ptr<engine::Mesh> AeroEffectMesh::CreateOwnMesh(engine::Component& owner,
                                                            engine::Ref<engine::MeshFilter>& filter,
                                                            engine::Ref<engine::MeshRenderer>& renderer) {
    std::shared_ptr<engine::Mesh> mesh = engine::Mesh::Create(owner.sceneObject()->name());
    if (!filter) filter = owner.GetComponent<engine::MeshFilter>();
    if (!renderer) renderer = owner.GetComponent<engine::MeshRenderer>();
    if (engine::MeshFilter* f = filter.Get()) f->SetMesh(mesh);
    if (engine::MeshRenderer* r = renderer.Get()) {
        r->SetSortingLayerName("Default");
        r->SetSortingOrder(10);
    }
    return mesh;
}

void AeroEffectMesh::ReleaseOwnMesh(engine::Ref<engine::MeshFilter>& filter,
                                    std::shared_ptr<engine::Mesh>& mesh) {
    // Detached only while the filter still shows this mesh, so one put there since by other code
    // stays. The comparison needs the pointer, hence the reset comes after it.
    if (engine::MeshFilter* f = filter.Get(); f && f->mesh() == mesh) f->SetMesh(nullptr);
    mesh.reset();
}

void AeroEffectMesh::OnCreate() {
    mesh_ = CreateOwnMesh(*this, meshFilter, meshRenderer);
    // Templates name no materials.
    if (engine::MeshRenderer* renderer = meshRenderer.Get(); renderer && !renderer->sharedMaterial())
        renderer->SetSharedMaterial(ReentryMaterial::Shared());
}

void AeroEffectMesh::OnDestroy() {
    ReleaseOwnMesh(meshFilter, mesh_);
}

void AeroEffectMesh::SetTemperature(float temperature) {
    engine::MaterialPropertyBlock block;
    block.SetFloat(TemperatureId(), temperature);
    if (engine::MeshRenderer* renderer = meshRenderer.Get()) renderer->SetPropertyBlock(block);
}

void AeroEffectMesh::SetShockOpacity(float opacity) {
    engine::MaterialPropertyBlock block;
    block.SetFloat(OpacityId(), opacity);
    if (engine::MeshRenderer* renderer = meshRenderer.Get()) renderer->SetPropertyBlock(block);
}

// Rebuilds the whole mesh from one step's pieces, which must come in ascending x. A disabled
// renderer, absent settings or no mesh yet leave the previous result untouched. The profile is
// prepared before the leans, which read its first slope, and BuildMesh runs even for a profile too
// short for leans so that the old flame is cleared.
void AeroEffectMesh::GenerateMesh(const MeshRequest& request, const std::vector<DragSurface>& pieces) {
    if (engine::MeshRenderer* renderer = meshRenderer.Get(); renderer && !renderer->enabled()) return;
    if (!request.settings || !mesh_) return;
    const BasicMeshData& settings = *request.settings;
    FixProfile(request.profile, settings.top_Fade);
    BuildChains(pieces);
    if (profile_.size() >= 2) BuildLeans(request);
    // One random shift for the whole mesh, so neighbouring columns stay continuous in the texture
    // while the picture changes from call to call.
    const float uvOffset = settings.randomizeHorizontalUV ? engine::Random::shared().ValueBelowOne() : 0.0f;
    BuildMesh(request, uvOffset);
    if (_drawDebug) DrawDebug();

    // The vertices already carry their place in the flow frame, so the position is only the
    // top_Move shift towards the oncoming air. `rotation` and `angle` must describe the same turn,
    // or the shift and the mesh would point different ways.
    const Vector2 place = Matrix2x2::Multiply(request.rotation, Vector2(0.0f, settings.top_Move));
    transform()->SetPosition({place.x, place.y, transform()->position().z});
    transform()->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, request.angle * kRadToDeg));
}

// Puts a row exactly at depth topFade. The depth fade reaches 1 there and colours blend linearly
// between rows, so without that row the fade would stretch on to the next one.
void AeroEffectMesh::FixProfile(std::span<const Vector2> profile, float topFade) {
    // A copy: the shape settings are shared by every vehicle and must stay as the scene set them.
    profile_.assign(profile.begin(), profile.end());
    for (std::size_t i = 1; i < profile_.size(); ++i) {
        if (!(profile_[i].y > topFade)) continue;
        const Vector2 a = profile_[i - 1];
        const Vector2 b = profile_[i];
        // With topFade 0.08 between rows at depth 0 and 0.4, t is 0.2. Two rows of equal depth
        // give 0 instead of a division by zero, and a row already at topFade is simply doubled.
        const float t = b.y == a.y ? 0.0f : Clamp01((topFade - a.y) / (b.y - a.y));
        profile_.insert(profile_.begin() + static_cast<std::ptrdiff_t>(i), a + (b - a) * t);
        return;
    }
}

// A joined piece gives only its end point; its start is dropped and the small gap closes. A gap of
// 0.02 (0.0004 squared) joins, one of 0.04 (0.0016) starts a new chain. Each chain therefore has
// at least two points, which the later steps rely on when they read chain[1] or the last but one.
void AeroEffectMesh::BuildChains(const std::vector<DragSurface>& pieces) {
    chains_.clear();
    for (const DragSurface& piece : pieces) {
        if (!chains_.empty() && (piece.line.start - chains_.back().back()).SqrMagnitude() < kChainJoin)
            chains_.back().push_back(piece.line.end);
        else
            chains_.push_back({piece.line.start, piece.line.end});
    }
}

// Works in three passes over all chains, because the lean of one chain looks at its neighbours:
// these must already be trimmed by SkipSurfaces, but not yet lengthened by AddSideFades.
void AeroEffectMesh::BuildLeans(const MeshRequest& request) {
    const BasicMeshData& settings = *request.settings;
    const float s0 = Line2::AbsSlope(profile_[0], profile_[1]);
    // The profile's (spread, depth) slope against each segment's slope: how far the flame may lean before
    // it cuts back into the outline.
    ranges_.assign(chains_.size(), {});
    for (std::size_t c = 0; c < chains_.size(); ++c) {
        const std::vector<Vector2>& chain = chains_[c];
        for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
            const float s = Line2::Slope(chain[k], chain[k + 1]);
            // The factor 0.8 stops short of the lean at which the flame would run parallel to the
            // segment. A profile slope of 3 on a segment rising at 2 gives v = -1.2, a limit to
            // the left; on a falling segment v is positive and limits the right. The other side
            // gets 1 or -1. A level segment gives an infinite limit, which the bounds of -1 and 1
            // below override.
            const float v = s0 / s * -0.8f;
            ranges_[c].push_back({v < 0 ? v : -1.0f, v > 0 ? v : 1.0f});
        }
        // Uses each segment's own limits, so it must come before they are spread along the chain.
        if (settings.skipSurfaces && request.tail) SkipSurfaces(chains_[c], ranges_[c], *request.tail);
        std::vector<Range>& ranges = ranges_[c];
        // Left limits are carried rightwards and right limits leftwards, so neither falls from
        // left to right: lefts of -1.2, -0.4, -1 become -1.2, -0.4, -0.4. The leans then do not
        // fall either, and neighbouring columns spread apart instead of crossing.
        for (std::size_t k = 1; k < ranges.size(); ++k)
            ranges[k].left = std::max(ranges[k].left, ranges[k - 1].left);
        for (std::size_t k = ranges.size() - 1; k-- > 0;)
            ranges[k].right = std::min(ranges[k].right, ranges[k + 1].right);
    }

    leans_.assign(chains_.size(), {});
    for (std::size_t c = 0; c < chains_.size(); ++c) {
        const std::vector<Vector2>& chain = chains_[c];
        const std::vector<Range>& ranges = ranges_[c];
        float lowest = -1.0f;
        float highest = 1.0f;
        if (settings.reduceIfBelow) {
            // A chain on the left that ends level with this one's first point or higher leaves
            // little room there, so the lean to that side is held to 0.3.
            if (c > 0 && !(chains_[c - 1].back().y < chain.front().y)) lowest = -0.3f;
            if (c + 1 < chains_.size() && !(chains_[c + 1].back().y < chain.front().y)) highest = 0.3f;
        }
        const float g = std::max(lowest, ranges.front().left);
        const float h = std::min(highest, ranges.back().right);
        const float width = chain.back().x - chain.front().x;
        std::vector<float>& leans = leans_[c];
        for (std::size_t k = 0; k < chain.size(); ++k) {
            // The lean goes evenly with x from g at the left end to h at the right: with -1 and 1
            // over a width of 4, the point 1 from the left gets -0.5. Each point is then held to
            // the left limit of the segment after it and the right limit of the one before.
            const float l = width != 0.0f ? (chain[k].x - chain.front().x) / width : 0.0f;
            float o = g + (h - g) * l;
            o = std::max(o, k + 1 < chain.size() ? ranges[k].left : -1.0f);
            o = std::min(o, k > 0 ? ranges[k - 1].right : 1.0f);
            leans.push_back(o);
        }
    }

    leftFades_.assign(chains_.size(), {});
    rightFades_.assign(chains_.size(), {});
    for (std::size_t c = 0; c < chains_.size(); ++c) AddSideFades(settings, c);
}

// Trims both ends of a chain. Points and ranges are erased together, and a cut leaves at least two
// points and one range. A chain of two points passes through unchanged.
void AeroEffectMesh::SkipSurfaces(std::vector<Vector2>& chain, std::vector<Range>& ranges,
                                  const CurvedMesh& tail) const {
    // A point hidden in the tail of a point further along shows nothing of its own: the flame starts there.
    for (std::size_t k = chain.size() - 2; k >= 1; --k) {
        const Vector2 b = chain[k];
        // The room to lean left, less 0.2, sets the tail's width: a limit of -0.7 gives 0.5, and a
        // point 1 away is then tested at TailFunction(2), further down the tail than at full
        // width.
        const float w = Clamp01(-0.2f - ranges[k].left);
        bool rises = false;
        // One earlier point standing above the tail is enough to keep the start. The scan runs
        // from the right, so the first hit is the longest cut and the search can end.
        for (std::size_t j = 0; j < k && !rises; ++j)
            rises = chain[j].y > b.y - tail.TailFunction((b.x - chain[j].x) / w);
        if (!rises) {
            chain.erase(chain.begin(), chain.begin() + static_cast<std::ptrdiff_t>(k));
            ranges.erase(ranges.begin(), ranges.begin() + static_cast<std::ptrdiff_t>(k));
            break;
        }
        if (k == 1) break;
    }
    // The mirror image for the right end, on the chain as the first cut left it: scanning from the
    // left, the first point whose tail covers everything after it becomes the last.
    for (std::size_t k = 1; k + 1 < chain.size(); ++k) {
        const Vector2 p = chain[k];
        const float w = Clamp01(ranges[k - 1].right - 0.2f);
        bool rises = false;
        for (std::size_t j = k + 1; j < chain.size() && !rises; ++j)
            rises = chain[j].y > p.y - tail.TailFunction((chain[j].x - p.x) / w);
        if (!rises) {
            chain.erase(chain.begin() + static_cast<std::ptrdiff_t>(k + 1), chain.end());
            ranges.erase(ranges.begin() + static_cast<std::ptrdiff_t>(k), ranges.end());
            break;
        }
    }
}

// Sets where the flame fades out sideways. Colours blend linearly between vertices, so both ends
// of a fade need a chain point of their own. Points and leans are inserted together to keep their
// indices matched.
void AeroEffectMesh::AddSideFades(const BasicMeshData& settings, std::size_t c) {
    std::vector<Vector2>& chain = chains_[c];
    std::vector<float>& leans = leans_[c];
    const float fadeX = settings.side_FadeX;
    if (settings.extend) {
        const Vector2 first = chain.front();
        const Vector2 second = chain[1];
        const Vector2 firstStep = second - first;
        const float firstLength = firstStep.Magnitude();
        Vector2 before = first - firstStep.Normalized() * fadeX;
        // Back along a falling edge the flame would climb into the outline: only a rising one is followed.
        if (!(second.y > first.y)) before.y = first.y;
        // The lean carries on the first segment's trend, by half its change at most: leans -1 and
        // -0.6, a fadeX of 0.5 and a length of 2 give -1 - 0.4 * 0.25 = -1.1.
        const float beforeLean =
            leans.front() - (leans[1] - leans.front()) * std::min(fadeX / firstLength, 0.5f);

        const Vector2 last = chain.back();
        const Vector2 penultimate = chain[chain.size() - 2];
        const Vector2 lastStep = last - penultimate;
        const float lastLength = lastStep.Magnitude();
        Vector2 after = last + lastStep.Normalized() * fadeX;
        // Mirrors the start: past the right end only a falling edge is followed, and any other
        // goes on level.
        if (!(last.y < penultimate.y)) after.y = last.y;
        const float afterLean =
            leans.back() + (leans.back() - leans[leans.size() - 2]) * std::min(fadeX / lastLength, 0.5f);

        chain.insert(chain.begin(), before);
        leans.insert(leans.begin(), beforeLean);
        chain.push_back(after);
        leans.push_back(afterLean);
        leftFades_[c] = {before.x, first.x};
        rightFades_[c] = {after.x, last.x};
        return;
    }

    // Inside the chain: from each end up to where the lean has changed by side_FadeM or the x by side_FadeX.
    const float fadeM = settings.side_FadeM;
    // Adds a point before index k, the fraction t of the way from k - 1 to k.
    const auto insertAt = [&](std::size_t k, float t) {
        chain.insert(chain.begin() + static_cast<std::ptrdiff_t>(k),
                     chain[k - 1] + (chain[k] - chain[k - 1]) * t);
        leans.insert(leans.begin() + static_cast<std::ptrdiff_t>(k),
                     leans[k - 1] + (leans[k] - leans[k - 1]) * t);
    };
    {
        const float x0 = chain.front().x;
        const float o0 = leans.front();
        float fade = chain.back().x;
        for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
            // The value 2 means the limit is not reached in this segment. From x 0 to 2 with fadeX
            // 0.5, byX is 0.25; if byLean is 0.5, the nearer 0.25 wins. When no segment reaches a
            // limit, the fade spans the whole chain.
            const float byLean =
                leans[k + 1] > o0 + fadeM ? (o0 + fadeM - leans[k]) / (leans[k + 1] - leans[k]) : 2.0f;
            const float byX = chain[k + 1].x > x0 + fadeX
                                  ? (x0 + fadeX - chain[k].x) / (chain[k + 1].x - chain[k].x)
                                  : 2.0f;
            const float t = std::min(byLean, byX);
            if (t > 1.0f) continue;
            insertAt(k + 1, Clamp01(t));
            fade = chain[k + 1].x;
            break;
        }
        leftFades_[c] = {x0, fade};
    }
    {
        const float xn = chain.back().x;
        const float on = leans.back();
        float fade = chain.front().x;
        // Walks back from the right end, and may split the point list again after the left fade
        // has. Fractions here count from k towards k - 1, the opposite of insertAt.
        for (std::size_t k = chain.size() - 1; k > 0; --k) {
            const float byLean =
                leans[k - 1] < on - fadeM ? (leans[k] - (on - fadeM)) / (leans[k] - leans[k - 1]) : 2.0f;
            const float byX = chain[k - 1].x < xn - fadeX
                                  ? (chain[k].x - (xn - fadeX)) / (chain[k].x - chain[k - 1].x)
                                  : 2.0f;
            const float t = std::min(byLean, byX);
            if (t > 1.0f) continue;
            // The point t of the way from k back to k - 1, inserted between them.
            insertAt(k, 1.0f - Clamp01(t));
            fade = chain[k].x;
            break;
        }
        rightFades_[c] = {xn, fade};
    }
}

void AeroEffectMesh::BuildMesh(const MeshRequest& request, float uvOffset) {
    const BasicMeshData& settings = *request.settings;
    vertices_.clear();
    uvs_.clear();
    colors_.clear();
    // Emptied before the row check, so a profile too short leaves no flame instead of the last
    // one.
    mesh_->Clear();
    if (profile_.size() < 2) {
        // Without rows there is no flame; the chains stay for the curious.
        leans_.assign(chains_.size(), {});
        return;
    }
    const std::size_t rows = profile_.size();
    const std::size_t middle = rows / 2;
    const float lastDepth = profile_.back().y;
    const float vStart = settings.startTexAfterTopFade ? settings.top_Fade : 0.0f;
    const float vSpan = lastDepth - settings.top_Fade;
    // Rises from 0 at endX to 1 at fadeX and works in either direction, as both differences change
    // sign together: endX 2, fadeX 1.5 and x 1.75 give 0.5. A fade of no width counts as 0.
    const auto sideFade = [](const Fade& fade, float x) {
        return fade.fadeX == fade.endX ? 0.0f : Clamp01((x - fade.endX) / (fade.fadeX - fade.endX));
    };
    for (std::size_t c = 0; c < chains_.size(); ++c) {
        const std::vector<Vector2>& chain = chains_[c];
        const std::vector<float>& leans = leans_[c];
        const auto vertex = [&](std::size_t r, std::size_t k) {
            return Vector2(chain[k].x + profile_[r].x * leans[k], chain[k].y - profile_[r].y);
        };
        // Taken from the middle row for the whole column, so the texture follows the lean instead
        // of sliding across it.
        const auto u = [&](std::size_t k) { return vertex(middle, k).x / settings.textureWidth + uvOffset; };
        // Measured on the top row, so the fade is the same all the way down a column. Where the
        // two fades overlap, the lower one counts.
        const auto side = [&](std::size_t k) {
            const float x = vertex(0, k).x;
            return std::min(sideFade(leftFades_[c], x), sideFade(rightFades_[c], x));
        };
        for (std::size_t r = 0; r + 1 < rows; ++r) {
            for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
                // Corners go round the quad, the order that both the weights and the quad topology
                // take them in.
                const std::array<std::pair<std::size_t, std::size_t>, 4> corners = {
                    {{r, k}, {r, k + 1}, {r + 1, k + 1}, {r + 1, k}}};
                std::array<Vector2, 4> p;
                for (std::size_t i = 0; i < 4; ++i) p[i] = vertex(corners[i].first, corners[i].second);
                const std::array<float, 4> q = Weights(p[0], p[1], p[2], p[3]);
                for (std::size_t i = 0; i < 4; ++i) {
                    const auto [row, point] = corners[i];
                    const float depth = profile_[row].y;
                    // With startTexAfterTopFade v is 0 at top_Fade and 1 at the last row. Without
                    // it v starts at depth 0 and ends above 1: depth 0.5 and top_Fade 0.1 give
                    // 1.25.
                    const float v = (depth - vStart) / vSpan;
                    const float depthFade =
                        settings.top_Fade > 0.0f ? Clamp01(depth / settings.top_Fade) : 1.0f;
                    // Quads share no vertices, because a corner's weight belongs to its quad and
                    // may differ in the next one.
                    vertices_.emplace_back(p[i].x, p[i].y, 0.0f);
                    // The pair is stored multiplied by its weight, with the weight third; dividing
                    // by the third component after interpolation gives a texture without a kink
                    // along the quad's diagonal.
                    uvs_.emplace_back(u(point) * q[i], v * q[i], q[i]);
                    // Blue carries the side fade and alpha the depth fade; red and green stay 0.
                    colors_.emplace_back(0.0f, 0.0f, side(point), depthFade);
                }
            }
        }
    }
    // The indices just count up, so they depend on the number of vertices alone and are kept while
    // that stays the same.
    if (indices_.size() != vertices_.size()) {
        indices_.resize(vertices_.size());
        for (std::size_t i = 0; i < indices_.size(); ++i) indices_[i] = static_cast<std::uint32_t>(i);
    }
    mesh_->SetVertices(vertices_);
    mesh_->SetUVs(0, uvs_);
    mesh_->SetColors(colors_);
    mesh_->SetIndices(indices_, engine::MeshTopology::Quads);
    mesh_->RecalculateBounds();
}

// Shows the chains as the mesh used them, trimmed and with the fade points added, in flow-frame
// coordinates.
void AeroEffectMesh::DrawDebug() const {
    for (std::size_t c = 0; c < chains_.size(); ++c)
        for (std::size_t k = 0; k + 1 < chains_[c].size(); ++k)
            DebugDraw::DrawLine(chains_[c][k], chains_[c][k + 1], {1, 0.5f, 0, 1}, 0.02f);
}

}  // namespace Tavo::World::Drag
