/*
 * Turns world-space outlines of a rocket into a burn held in the part's own frame, then bakes that
 * burn into mesh channel 4 and a one-row profile image. SetBurn just records; the result reaches
 * the meshes when ApplyEverything runs, directly or at frame end after ReapplyAtFrameEnd. Both
 * work on the shared renderers list, filled on first need, and both turn coordinates so that x is
 * the place across the flow and y the height along it. BurnSave carries the same data as text,
 * with outline coordinates in hundredths.
 */
#include "src/parts/rendering/BurnMark.h"

#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/materials/MaterialPropertyBlock.h"
#include "engine/render/materials/Shader.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshFilter.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/render/Color32.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace Tavo {

namespace {

constexpr float kScale = 100.0f;

// Halves to even, so a saved burn reads back and writes out the same digits.
long long Hundredths(float value) {
    // 1.234 is written as 123 and reads back as 1.23, which is written as 123 again.
    return static_cast<long long>(std::nearbyint(value * kScale));
}

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Positive degrees turn counter-clockwise: (1, 0) by 90 gives (0, 1).
engine::Vector2 Rotate(engine::Vector2 v, float degrees) {
    const float a = degrees * kDegToRad;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The result lies in -180..180, with +x at 0 and +y at 90; 90 minus this angle is therefore the
// turn that brings a vector onto +y.
float AngleDegrees(engine::Vector2 v) {
    return std::atan2(v.y, v.x) * kRadToDeg;
}

engine::Vector2 XY(const engine::Vector3& v) {
    return {v.x, v.y};
}

}  // namespace

const int BurnMark::opacityId = engine::Shader::PropertyToID("_Opacity");
const int BurnMark::offsetId = engine::Shader::PropertyToID("_Offset");

void BurnMark::Initialize() {
    // Clearing first lets a repeated call rebuild the list instead of adding each renderer twice.
    renderers.clear();
    for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>(true))
        renderers.emplace_back(renderer, renderer->GetComponent<engine::MeshFilter>());
}

// Replaces any earlier burn but leaves meshes, profile image and property blocks as they were, so
// ApplyEverything has to follow. The outlines come in by value because they are reordered, trimmed
// and converted in place.
void BurnMark::SetBurn(engine::Vector2 flowDirection, const engine::Transform& partsHolder, float intensity,
                       std::vector<Line2> topSurfaces, std::vector<Line2> bottomSurfaces, float newOpacity) {
    if (renderers.empty()) Initialize();

    // The back outline runs the other way round.
    for (Line2& line : bottomSurfaces) std::swap(line.start, line.end);
    // Swapping the ends and reversing the order belong together: segments running 3 to 2 and 2 to
    // 1 become 1 to 2 and 2 to 3. The trimming below and SurfaceHeight both rely on x rising along
    // the list.
    std::reverse(bottomSurfaces.begin(), bottomSurfaces.end());

    // The part's extent across the flow, in world space turned so the flow runs along +y.
    const float turnWorld = 90.0f - AngleDegrees(flowDirection);
    // Without a single mesh vertex the bounds stay at plus and minus infinity; the first walk in
    // convert then drops all segments and both outlines end up empty.
    float minX = std::numeric_limits<float>::infinity();
    float maxX = -std::numeric_limits<float>::infinity();
    for (const auto& [renderer, filter] : renderers) {
        const engine::MeshFilter* f = filter.Get();
        const engine::Mesh* mesh = f ? f->mesh().get() : nullptr;
        if (!mesh) continue;
        const engine::Matrix4x4& toWorld = f->transform()->localToWorldMatrix();
        for (const engine::Vector3& v : mesh->vertices()) {
            const float x = Rotate(XY(toWorld.MultiplyPoint3x4(v)), turnWorld).x;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
        }
    }

    const engine::Transform& own = *transform();
    // The flow is converted as a vector, so the part's position plays no role. For an unscaled
    // part turned 90 degrees counter-clockwise, a world flow at 90 reads as 0 here and turnLocal
    // is 90.
    const float angle =
        AngleDegrees(XY(own.InverseTransformVector({flowDirection.x, flowDirection.y, 0.0f})));
    const float turnLocal = 90.0f - angle;
    // Trims an outline to the part's extent plus 0.3 on either side, then moves it to the burn
    // frame. The trim has to come first, since minX and maxX are world-space measures. With minX
    // at 2, a leading segment ending at 1.6 goes and one ending at 1.8 stays; cutting happens at
    // the two ends of the list, never in its middle.
    const auto convert = [&](std::vector<Line2>& lines) {
        std::size_t first = 0;
        while (first < lines.size() && Rotate(lines[first].end, turnWorld).x < minX - 0.3f) ++first;
        // The first + 1 bound keeps one segment even if all the remaining ones start beyond maxX,
        // which leaves SurfaceHeight something to clamp to.
        std::size_t last = lines.size();
        while (last > first + 1 && Rotate(lines[last - 1].start, turnWorld).x > maxX + 0.3f) --last;
        std::vector<Line2> kept(lines.begin() + static_cast<std::ptrdiff_t>(first),
                                lines.begin() + static_cast<std::ptrdiff_t>(last));
        const auto local = [&](engine::Vector2 p) {
            return Rotate(XY(own.InverseTransformPoint({p.x, p.y, 0.0f})), turnLocal);
        };
        for (Line2& line : kept) line = Line2(local(line.start), local(line.end));
        lines = std::move(kept);
    };
    convert(topSurfaces);
    convert(bottomSurfaces);

    const float a =
        AngleDegrees(XY(partsHolder.InverseTransformVector({flowDirection.x, flowDirection.y, 0.0f})));
    // The part's place is taken in the holder's frame and kept as burn->x, so the first texture
    // coordinate is offset by where the part sits across the flow.
    const engine::Vector3 place = partsHolder.InverseTransformPoint(own.position());
    const float x = Rotate(XY(place), 90.0f - a).x;

    burn = Burn{angle, intensity, x, std::move(topSurfaces), std::move(bottomSurfaces)};
    // Stored without going through SetOpacity; the property blocks receive it when ApplyEverything
    // ends in ApplyOpacity.
    opacity = newOpacity;
}

float BurnMark::SurfaceHeight(const std::vector<Line2>& surfaces, float x) {
    if (surfaces.empty()) return std::numeric_limits<float>::lowest();
    // Both ends count as inside, so at a shared seam the earlier segment answers. A segment whose
    // start.x is greater than its end.x can never match here.
    for (const Line2& line : surfaces)
        if (line.start.x <= x && line.end.x >= x)
            // A vertical step spans only its own x: its top is the height there.
            return line.start.x == line.end.x ? std::max(line.start.y, line.end.y) : line.GetYAtX(x);
    // For x = 2 between segments over 0..1 and 4..6, the middles 0.5 and 5 are 1.5 and 3 away, so
    // the first segment wins and gives its height at x = 1. On a tie the earlier one stays.
    const Line2* nearest = &surfaces.front();
    float best = std::numeric_limits<float>::infinity();
    for (const Line2& line : surfaces) {
        const float d = std::abs((line.start.x + line.end.x) * 0.5f - x);
        if (d < best) {
            best = d;
            nearest = &line;
        }
    }
    return nearest->ClampedYAtX(x);
}

void BurnMark::ApplyEverything() {
    // Cleared before the burn is tested, so a request on a part without a burn does not come back
    // each frame, and a direct call also settles a request still waiting for the frame end.
    reapply_ = false;
    if (!burn) return;
    // A burn assigned to the field directly, without SetBurn, can arrive here with the renderers
    // not yet collected.
    if (renderers.empty()) Initialize();
    const float turn = 90.0f - burn->angle;
    const engine::Matrix4x4 toPart = transform()->worldToLocalMatrix();

    // Burn-frame positions of every vertex, mesh by mesh.
    std::vector<std::vector<engine::Vector2>> framed(renderers.size());
    float xmin = std::numeric_limits<float>::infinity();
    float xmax = -xmin;
    float ymin = xmin;
    bool any = false;
    for (std::size_t r = 0; r < renderers.size(); ++r) {
        const engine::MeshFilter* filter = renderers[r].second.Get();
        const engine::Mesh* mesh = filter ? filter->mesh().get() : nullptr;
        if (!mesh) continue;
        // Child meshes have local frames of their own; passing through world space brings all of
        // them into the part's frame, the one burn->angle is measured in.
        const engine::Matrix4x4 m = toPart * filter->transform()->localToWorldMatrix();
        framed[r].reserve(mesh->vertices().size());
        for (const engine::Vector3& v : mesh->vertices()) {
            const engine::Vector2 p = Rotate(XY(m.MultiplyPoint3x4(v)), turn);
            framed[r].push_back(p);
            xmin = std::min(xmin, p.x);
            xmax = std::max(xmax, p.x);
            ymin = std::min(ymin, p.y);
            any = true;
        }
    }
    // A part without vertices has nothing to burn.
    if (!any) return;

    // The extents must cover all meshes before any coordinate is written, hence two passes;
    // otherwise the pattern would start afresh on each mesh of the part.
    const float span = xmax - xmin;
    for (std::size_t r = 0; r < renderers.size(); ++r) {
        const engine::MeshFilter* filter = renderers[r].second.Get();
        engine::Mesh* mesh = filter ? filter->mesh().get() : nullptr;
        if (!mesh || framed[r].empty()) continue;
        std::vector<engine::Vector3> uvs;
        uvs.reserve(framed[r].size());
        for (const engine::Vector2 p : framed[r]) {
            // t goes from 0 at xmin to 1 at xmax, the same stretch the profile pixels sample
            // below, so t = (k + 0.5) / w meets the middle of pixel k. A part with no width gets 0
            // instead of a division by zero.
            const float t = span > 0.0f ? std::clamp((p.x - xmin) / span, 0.0f, 1.0f) : 0.0f;
            // With burn->x at 10 and p.x at 4 the first coordinate is 2; the second is the height
            // above the part's lowest vertex.
            uvs.emplace_back((burn->x + p.x) / 7.0f, p.y - ymin, t);
        }
        mesh->SetUVs(kChannel, std::move(uvs));
    }

    // Six pixels a unit, from 1 (a part one point wide) to a size every GPU takes.
    const float wanted = span * 6.0f;
    // A span of 2.5 gives 15 pixels and a span of 0.1 gives 1. The finite test comes before the
    // cast because converting NaN or infinity to int is undefined.
    const int w = std::isfinite(wanted) ? std::clamp(static_cast<int>(wanted), 1, kMaxProfileWidth) : 1;
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(w));
    for (int k = 0; k < w; ++k) {
        // The half step samples pixel centres: with xmin 0 and span 1 there are six pixels, the
        // first at about 0.083.
        const float X = xmin + span / static_cast<float>(w) * (static_cast<float>(k) + 0.5f);
        // Red places the front outline against the part's lowest vertex: 0.5 when level with it, 1
        // when ten units above, 0 when ten below. Green is the gap between the outlines in tenths:
        // a gap of 5 gives 0.5, and gaps under 0.7 count as 0.7, giving 0.07.
        const float top = SurfaceHeight(burn->topSurfaces, X);
        const float bottom = SurfaceHeight(burn->bottomSurfaces, X);
        // Colour channels clamp to 0..1 as they are stored; an empty list reads fully clear or dark.
        const float red = (top - ymin) / 10.0f * 0.5f + 0.5f;
        const float green = std::max(top - bottom, 0.7f) / 10.0f;
        pixels[static_cast<std::size_t>(k)] = engine::Color32::FromColor(
            {std::isfinite(red) ? red : 0.0f, std::isfinite(green) ? green : 1.0f, 0.0f, 0.0f});
    }
    profileTexture = engine::Texture::FromPixels(w, 1, std::move(pixels));
    profileTexture->SetName("Burn profile");
    // A repeating wrap would let filtering at t = 0 or 1 mix in the opposite edge of the part.
    profileTexture->SetWrap(engine::TextureWrap::Clamp);

    EditBlocks([this](engine::MaterialPropertyBlock& block) { block.SetTexture(offsetId, profileTexture); });
    // Needed even if the opacity is unchanged, since a new burn may bring another intensity.
    ApplyOpacity();
}

void BurnMark::SetOpacity(float value, bool force) {
    // The stored value can match while the blocks still hold an older product, for instance after
    // the burn's intensity changed; force writes them anyway.
    if (value == opacity && !force) return;
    opacity = value;
    ApplyOpacity();
}

void BurnMark::ApplyOpacity() {
    // Without a burn the product is 0, which hides the mark; opacity 0.5 with intensity 1 gives
    // 0.6.
    const float value = opacity * (burn ? burn->intensity : 0.0f) * 1.2f;
    EditBlocks([value](engine::MaterialPropertyBlock& block) { block.SetFloat(opacityId, value); });
}

void BurnMark::EditBlocks(const std::function<void(engine::MaterialPropertyBlock&)>& edit) {
    // Every material slot, starting from the block in use so the mesh's own values stay.
    for (const auto& [renderer, filter] : renderers) {
        engine::MeshRenderer* r = renderer.Get();
        if (!r) continue;
        // At least one slot is written, so a renderer with an empty material list still gets its
        // block in slot 0.
        const int slots = std::max(static_cast<int>(r->sharedMaterials().size()), 1);
        for (int slot = 0; slot < slots; ++slot) {
            engine::MaterialPropertyBlock block;
            r->GetPropertyBlock(block, slot);
            edit(block);
            r->SetPropertyBlock(block, slot);
        }
    }
}

// Takes the recorded local angle through the part's present transform, so the result turns with
// the part after the burn was made. That lets BurnMarkManager compare it with the current flow.
float BurnMark::GetAngleRadWorld() const {
    if (!burn) return 0.0f;
    const engine::Vector2 local = Rotate({1.0f, 0.0f}, burn->angle);
    const engine::Vector3 world = transform()->TransformVector({local.x, local.y, 0.0f});
    return std::atan2(world.y, world.x);
}

void BurnMark::OnFrameEnd() {
    // However many mesh rebuilds ask for it during a frame, the burn is rewritten once.
    if (reapply_) ApplyEverything();
}

void BurnMark::OnDestroy() {
    profileTexture.reset();
}

// Rounding to hundredths touches the outlines alone; angle, intensity and x are kept as they are.
BurnMark::BurnSave::BurnSave(const Burn& b)
    : angle(b.angle),
      intensity(b.intensity),
      x(b.x),
      top(SurfacesToText(b.topSurfaces)),
      bottom(SurfacesToText(b.bottomSurfaces)) {}

BurnMark::Burn BurnMark::BurnSave::ToBurn() const {
    return {angle, intensity, x, SurfacesFromText(top), SurfacesFromText(bottom)};
}

// A segment from (1, 2) to (3, 4.5) becomes "100,200,300,450,".
std::string BurnMark::BurnSave::SurfacesToText(const std::vector<Line2>& surfaces) {
    std::string out;
    for (const Line2& line : surfaces)
        for (float v : {line.start.x, line.start.y, line.end.x, line.end.y})
            if (std::isfinite(v))
                fmt::format_to(std::back_inserter(out), "{},", Hundredths(v));
            else
                out += "0,";  // a non-finite coordinate has no whole-number form
    return out;
}

std::vector<Line2> BurnMark::BurnSave::SurfacesFromText(const std::string& text) {
    // Every piece but the last is a number; the last is what follows the final comma (empty when written
    // by us).
    std::vector<float> numbers;
    std::size_t start = 0;
    for (std::size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        const char* first = text.data() + start;
        const char* last = text.data() + comma;
        float value = 0.0f;
        // The number must fill the whole piece: "12x" stops early and an empty piece between two
        // commas fails to parse, so both throw. A fraction such as "12.5" is accepted and gives
        // 0.125.
        const auto [end, error] = std::from_chars(first, last, value);
        // from_chars also takes "inf" and "nan", which no burn we write holds and no mesh can use.
        if (error != std::errc() || end != last || !std::isfinite(value))
            throw std::invalid_argument("Burn surface text has a piece that is not a number: \"" +
                                        std::string(first, last) + "\"");
        numbers.push_back(value / kScale);
        start = comma + 1;
    }
    std::vector<Line2> out;
    // Testing i + 3 avoids numbers.size() - 3, which would wrap round for a short list. Six
    // numbers give one segment and the last two are left out.
    for (std::size_t i = 0; i + 3 < numbers.size(); i += 4)
        out.emplace_back(engine::Vector2{numbers[i], numbers[i + 1]},
                         engine::Vector2{numbers[i + 2], numbers[i + 3]});
    return out;
}

}  // namespace Tavo
