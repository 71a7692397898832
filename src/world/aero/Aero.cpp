#include "src/world/aero/Aero.h"

#include "src/parts/modules/AudioModule.h"
#include "src/parts/rendering/BurnMarkManager.h"
#include "src/world/aero/AeroData.h"
#include "src/world/aero/AeroEffectMesh.h"
#include "src/world/aero/AeroFormula.h"
#include "src/world/aero/HeatManager.h"
#include "src/world/scene/CheatsMenu.h"
#include "src/world_base/Atmosphere_Physics.h"
#include "src/world_base/Planet.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Tavo::World::Drag {
namespace {

using engine::Vector2;

constexpr float kHalfPi = 1.5707964f;
constexpr float kTolerance = 0.001f;

// One piece of the envelope: a stretch of a sorted edge, named by its index. The edge's owner and validity
// are copied once, into the result.
struct Piece {
    Line2 line;
    int source;

    bool SameBits(const Piece& other) const {
        return source == other.source && std::bit_cast<std::array<std::uint32_t, 4>>(line) ==
                                             std::bit_cast<std::array<std::uint32_t, 4>>(other.line);
    }
};

enum class Relation { Behind, Level, Front };

Relation Compare(float front, float back) {
    const float difference = front - back;
    if (std::abs(difference) <= kTolerance) return Relation::Level;
    return difference > 0 ? Relation::Front : Relation::Behind;
}

// The stretch of an edge between two x, its own end points kept exactly where they are reached.
Line2 Stretch(const Line2& line, float x0, float x1) {
    const Vector2 a = x0 == line.start.x ? line.start
                      : x0 == line.end.x ? line.end
                                         : line.ClampedPointAtX(x0);
    const Vector2 b = x1 == line.end.x     ? line.end
                      : x1 == line.start.x ? line.start
                                           : line.ClampedPointAtX(x1);
    return {a, b};
}

struct EndKey {
    float end;
    std::uint32_t index;
};

// Whether the ends stand in the order the last sort left them, with equal ends exactly where they were.
// The sort decides by comparing ends alone, so it would then make the same moves again.
bool SameOrderAsLastTime(const std::vector<EndKey>& keys, const Aero::SortMemory& memory) {
    if (memory.order.size() != keys.size()) return false;
    bool same = true;
    for (std::size_t k = 1; k < keys.size(); ++k) {
        const float before = keys[memory.order[k - 1]].end;
        const float after = keys[memory.order[k]].end;
        same &= memory.tied[k] ? before == after : before < after;
    }
    return same;
}

// Sorted by end x with a Shell sort, halving the gap from half the count: its order of equal ends decides
// which of two level edges faces the flow, so it stays as it is. The sort moves small (end, index) keys and
// the surfaces are put in their places once. A craft's ends keep their order from step to step; when they
// do, the last order is taken again.
void ShellSortByEnd(std::vector<DragSurface>& surfaces, Aero::SortMemory* memory) {
    static std::vector<EndKey> keys;  // kept between steps: the sweep runs every physics step
    static std::vector<DragSurface> sorted;
    const int n = static_cast<int>(surfaces.size());
    keys.clear();
    bool comparable = true;  // no end is not a number, so ends are ordered one way only
    for (int i = 0; i < n; ++i) {
        const float end = surfaces[static_cast<std::size_t>(i)].line.end.x;
        comparable = comparable && !std::isnan(end);
        keys.push_back({end, static_cast<std::uint32_t>(i)});
    }
    sorted.clear();
    if (memory && comparable && SameOrderAsLastTime(keys, *memory)) {
        for (const std::uint32_t index : memory->order) sorted.push_back(std::move(surfaces[index]));
    } else {
        int a = n;
        while (true) {
            const int gap = a / 2;
            for (int i = gap; gap > 0 && i < n; ++i) {
                const EndKey moving = keys[static_cast<std::size_t>(i)];
                int j = i;
                while (j >= gap && keys[static_cast<std::size_t>(j - gap)].end > moving.end) {
                    keys[static_cast<std::size_t>(j)] = keys[static_cast<std::size_t>(j - gap)];
                    j -= gap;
                }
                keys[static_cast<std::size_t>(j)] = moving;
            }
            if (a < 4) break;
            a /= 2;
        }
        if (memory) {
            memory->order.clear();
            memory->tied.clear();
            if (comparable) {
                for (std::size_t k = 0; k < keys.size(); ++k) {
                    memory->order.push_back(keys[k].index);
                    memory->tied.push_back(k > 0 && keys[k - 1].end == keys[k].end);
                }
            }
        }
        for (const EndKey& key : keys) sorted.push_back(std::move(surfaces[key.index]));
    }
    // Back into the caller's own storage, which stays with its craft.
    std::move(sorted.begin(), sorted.end(), surfaces.begin());
    sorted.clear();
}

// What one edge C does to the pieces it reaches back into. Pieces come right to left; a stretch of the same
// edge that meets the one to its right joins it. Most edges of a large craft lie behind the envelope and
// hand its pieces back unchanged, so the envelope's tail is only compared while that holds and rewritten
// from the first piece that differs.
class Rewrite {
public:
    Rewrite(const std::vector<Piece>& envelope, int stop)
        : envelope_(envelope), reachedFrom_(static_cast<std::size_t>(stop + 1)) {}

    // The stretch of `line` between two x as the next piece to the left.
    void PushLeft(const Line2& from, int source, float x0, float x1) { Push(Stretch(from, x0, x1), source); }
    // A piece C leaves as it is; its stretches would join back into the same line.
    void PushWhole(const Piece& piece) { Push(piece.line, piece.source); }

    // Replaces the reached pieces by the new ones.
    void Finish(std::vector<Piece>& envelope) {
        if (pending_) Settle(last_);
        const std::size_t keptFrom = envelope.size() - matched_;
        const std::size_t added = written_.size();
        const std::size_t oldSize = envelope.size();
        const std::size_t newSize = reachedFrom_ + added + matched_;
        if (newSize > oldSize) {
            envelope.resize(newSize);
            std::move_backward(envelope.begin() + static_cast<std::ptrdiff_t>(keptFrom),
                               envelope.begin() + static_cast<std::ptrdiff_t>(oldSize), envelope.end());
        } else if (newSize < oldSize) {
            std::move(envelope.begin() + static_cast<std::ptrdiff_t>(keptFrom), envelope.end(),
                      envelope.begin() + static_cast<std::ptrdiff_t>(reachedFrom_ + added));
            envelope.resize(newSize);
        }
        for (std::size_t k = 0; k < added; ++k) envelope[reachedFrom_ + k] = written_[added - 1 - k];
    }

    static std::vector<Piece>& Storage() {
        static std::vector<Piece> kept;  // kept between steps: the sweep runs every physics step
        return kept;
    }

private:
    void Push(const Line2& line, int source) {
        if (!(line.end.x > line.start.x)) return;
        if (pending_) {
            if (last_.source == source && last_.line.start.x == line.end.x) {
                last_.line.start = line.start;
                return;
            }
            Settle(last_);
        }
        last_ = {line, source};
        pending_ = true;
    }

    // A piece that nothing can join any more: matched against the old tail while every one so far matched.
    void Settle(const Piece& piece) {
        if (written_.empty() && matched_ < envelope_.size() - reachedFrom_ &&
            envelope_[envelope_.size() - 1 - matched_].SameBits(piece)) {
            ++matched_;
            return;
        }
        written_.push_back(piece);
    }

    const std::vector<Piece>& envelope_;
    const std::size_t reachedFrom_;
    std::vector<Piece>& written_ = Cleared(Storage());
    std::size_t matched_ = 0;  // pieces at the tail that come out as they were
    Piece last_{};
    bool pending_ = false;

    static std::vector<Piece>& Cleared(std::vector<Piece>& list) {
        list.clear();
        return list;
    }
};

}  // namespace

float Aero::GetHeatTolerance(HeatTolerance level) {
    switch (level) {
        case HeatTolerance::Low:
            return 400;
        case HeatTolerance::Mid:
            return 1000;
        case HeatTolerance::High:
            return 6000;
    }
    // Saved files may hold any number.
    return 0;
}

bool Aero::IsInsideAtmosphereAndIsMoving(const Location& location) {
    const Planet* planet = location.planet.Get();
    return planet && planet->IsInsideAtmosphere(location.position) && location.velocity.sqrMagnitude() > 1.0;
}

Aero::AeroState Aero::GetTemperatureAndShockwave(const Location& location) {
    const AeroData& data = AeroData::Current();
    AeroState state;
    const float testTemperature = data.reentryPercent / (100.0f - data.reentryPercent) * 3000.0f;
    if (data.testShock) {
        state.shock = data.shockOpacity / 100.0f;
        state.temperature = data.testReentry ? testTemperature : 0.0f;
        return state;
    }
    if (data.testReentry) {
        state.temperature = testTemperature;
        return state;
    }
    const Planet* planet = location.planet.Get();
    if (!planet) return state;
    const Atmosphere_Physics air = planet->data.atmospherePhysics.value_or(Atmosphere_Physics{});
    const AeroFormula::Result result =
        data.Formula().Compute(location.velocity.magnitude(), location.VerticalVelocity(),
                               planet->GetAtmosphericDensity(location.Height()),
                               air.minHeatingVelocityMultiplier, air.shockwaveIntensity);
    state.pressure = result.pressure;
    state.shock = result.shock;
    state.temperature = result.temperature;
    return state;
}

void Aero::GetExposedSurfaces(std::vector<DragSurface>& surfaces, std::vector<DragSurface>& out,
                              SortMemory* memory) {
    out.clear();
    if (surfaces.empty()) return;
    ShellSortByEnd(surfaces, memory);

    static std::vector<Piece> envelope;  // kept between steps: the sweep runs every physics step
    envelope.clear();
    envelope.push_back({surfaces.front().line, 0});
    for (std::size_t ci = 1; ci < surfaces.size(); ++ci) {
        const Line2& cl = surfaces[ci].line;
        const int source = static_cast<int>(ci);
        const float lastEnd = envelope.back().line.end.x;

        // The pieces C reaches back into, from the right; the rest stays as it is.
        int stop = static_cast<int>(envelope.size()) - 1;
        while (stop >= 0 && !(cl.start.x > envelope[static_cast<std::size_t>(stop)].line.end.x - kTolerance))
            --stop;
        Rewrite rewrite(envelope, stop);
        if (cl.end.x > lastEnd + kTolerance)
            rewrite.PushLeft(cl, source, std::max(lastEnd, cl.start.x), cl.end.x);
        for (int i = static_cast<int>(envelope.size()) - 1; i > stop; --i) {
            const Piece& p = envelope[static_cast<std::size_t>(i)];
            const Line2& pl = p.line;
            const float ps = pl.start.x;
            const float pe = pl.end.x;
            const bool startsInside = cl.start.x >= ps + kTolerance;
            const float xs = startsInside ? cl.start.x : ps;
            const Relation atEnd = Compare(cl.GetYAtX(pe), pl.end.y);
            const Relation atStart = Compare(cl.GetYAtX(xs), xs == ps ? pl.start.y : pl.GetYAtX(xs));
            // Level counts for the edge that was there first when C starts inside it, else for C.
            const auto owns = [&](Relation r) {
                return r == Relation::Front || (r == Relation::Level && !startsInside);
            };
            const bool ownsStart = owns(atStart);
            const bool ownsEnd = owns(atEnd);
            const bool hidden = !ownsStart && !ownsEnd;

            float split = pe;
            if (ownsStart != ownsEnd) {
                Vector2 crossing;
                split = Line2::Intersect(cl, pl, crossing) ? std::clamp(crossing.x, xs, pe)
                                                           : (ownsStart ? pe : xs);
            }
            if (hidden) {
                // Behind P at both ends: P's stretches would join back into P as it is.
                rewrite.PushWhole(p);
            } else {
                // Right to left: the stretch after the crossing, the one before it, then what P keeps left of
                // C.
                if (ownsEnd)
                    rewrite.PushLeft(cl, source, split, pe);
                else
                    rewrite.PushLeft(pl, p.source, split, pe);
                if (ownsStart)
                    rewrite.PushLeft(cl, source, xs, split);
                else
                    rewrite.PushLeft(pl, p.source, xs, split);
                if (startsInside) rewrite.PushLeft(pl, p.source, ps, xs);
            }
            if (startsInside) continue;
            // C starts left of P: it covers the gap up to the piece before (or its own start), when it takes
            // P's start or the gap is wider than the tolerance.
            const float previousEnd = i > 0 ? envelope[static_cast<std::size_t>(i - 1)].line.end.x
                                            : -std::numeric_limits<float>::infinity();
            const float gapStart = std::max(previousEnd, cl.start.x);
            if (gapStart < ps && (ownsStart || (ps - gapStart > kTolerance && cl.start.x < ps - kTolerance)))
                rewrite.PushLeft(cl, source, gapStart, ps);
        }
        rewrite.Finish(envelope);
    }
    out.reserve(envelope.size());
    for (const Piece& piece : envelope) {
        const DragSurface& edge = surfaces[static_cast<std::size_t>(piece.source)];
        out.emplace_back(edge.heatModule, edge.valid, piece.line);
    }
    envelope.clear();
}

std::vector<DragSurface> Aero::GetExposedSurfaces(std::vector<DragSurface> surfaces) {
    std::vector<DragSurface> out;
    GetExposedSurfaces(surfaces, out);
    return out;
}

std::vector<Line2> Aero::RotateSurfaces(const std::vector<DragSurface>& surfaces, const Matrix2x2& rotation) {
    std::vector<Line2> lines;
    lines.reserve(surfaces.size());
    for (const DragSurface& surface : surfaces)
        lines.emplace_back(Matrix2x2::Multiply(rotation, surface.line.start),
                           Matrix2x2::Multiply(rotation, surface.line.end));
    return lines;
}

Aero::DragArea Aero::GetDragArea(const std::vector<DragSurface>& surfaces) {
    DragArea result;
    Vector2 sum;
    for (const DragSurface& surface : surfaces) {
        const float w = surface.line.end.x - surface.line.start.x;
        if (!(w >= 0.01f)) continue;
        const float h = std::abs(surface.line.end.y - surface.line.start.y);
        // A flat piece counts fully, a slanted one less.
        const float c = w * w / (w + h);
        result.area += c;
        sum += (surface.line.start + surface.line.end) * c;
    }
    if (result.area > 0) result.centre = sum / (2.0f * result.area);
    return result;
}

void Aero::FilterBySlope(std::vector<DragSurface>& surfaces) {
    std::erase_if(surfaces, [](const DragSurface& s) {
        const float width = s.line.end.x - s.line.start.x;
        const float height = s.line.end.y - s.line.start.y;
        return !(std::abs(height / width) < 5.0f && width > 0.1f);
    });
}

void Aero::TrimStepShadows(std::vector<DragSurface>& pieces) {
    if (pieces.size() >= 3) {
        std::size_t i = 1;
        while (i + 1 < pieces.size()) {
            const Line2 c = pieces[i].line;
            const float left = c.start.y - pieces[i - 1].line.end.y;
            if (left > 0.1f) {
                const float a = c.start.x - std::min(left * 0.2f, 0.4f);
                for (std::size_t j = i; j-- > 0;) {
                    Line2& piece = pieces[j].line;
                    if (piece.start.x > a) {
                        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                        --i;
                        continue;
                    }
                    piece.end = piece.ClampedPointAtX(a);
                    break;
                }
            }
            ++i;
            if (i >= pieces.size()) break;
            const float right = c.end.y - pieces[i].line.start.y;
            if (right > 0.1f) {
                const float b = c.end.x + std::min(right * 0.2f, 0.4f);
                while (i < pieces.size()) {
                    Line2& piece = pieces[i].line;
                    if (piece.end.x < b) {
                        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i));
                        continue;
                    }
                    piece.start = piece.ClampedPointAtX(b);
                    break;
                }
            }
        }
    }
    std::erase_if(pieces, [](const DragSurface& s) { return s.line.end.x - s.line.start.x < 0.1f; });
}

void Aero::PhysicsUpdate() {
    ++stepCounter_;
    const Location location = GetLocation();
    reentry_ = false;
    exposed_.clear();
    AudioModule* airflow = airflowSound.Get();
    AudioModule* burn = burnSound.Get();
    if (!IsInsideAtmosphereAndIsMoving(location)) {
        if (airflow) airflow->volume.SetValue(0.0f);
        if (burn) burn->volume.SetValue(0.0f);
    } else {
        const AeroState state = GetTemperatureAndShockwave(location);
        const bool dragOn = PhysicsMode() && !CheatsMenu::Current().noAtmosphericDrag;
        float g = 0.0f;
        if (dragOn || state.temperature > 0) {
            const float d = static_cast<float>(location.velocity.AngleRadians()) - kHalfPi;
            GetDragSurfaces(Matrix2x2::FromAngle(-d), surfaces_);
            GetExposedSurfaces(surfaces_, exposed_, &sortMemory_);
            const Matrix2x2 back = Matrix2x2::FromAngle(d);
            if (dragOn) g = ApplyDrag(exposed_, location, back);
            if (state.temperature > 0) ApplyReentry(state.temperature, exposed_, d, back);
        }
        const float speed = static_cast<float>(location.velocity.magnitude());
        if (airflow) {
            airflow->volume.SetValue(GetIntensity(state.pressure, 100.0f) + GetIntensity(g, 1.0f) * 0.3f);
            airflow->pitch.SetValue(GetIntensity(speed, 1000.0f) * 0.6f + 0.4f);
        }
        const float t = state.temperature;
        // Both halves give 0.5 at 10000 degrees.
        if (burn)
            burn->volume.SetValue(t < 10000.0f ? std::max(t / 20000.0f, 0.0f) : GetIntensity(t, 10000.0f));
    }
    if (HeatManager* heating = heatManager.Get()) heating->DissipateHeat(stepCounter_);

    AeroEffectMesh* edge = reentryEdge.Get();
    if (edge && edge->sceneObject()->activeSelf() != reentry_) {
        edge->sceneObject()->SetActive(reentry_);
        if (AeroEffectMesh* outer = reentryOuter.Get()) outer->sceneObject()->SetActive(reentry_);
    }
}

float Aero::ApplyDrag(const std::vector<DragSurface>& surfaces, const Location& location,
                      const Matrix2x2& back) {
    const DragArea drag = GetDragArea(surfaces);
    const Planet* planet = location.planet.Get();
    const float density =
        planet ? static_cast<float>(planet->GetAtmosphericDensity(location.Height())) : 0.0f;
    float dragFactor = drag.area * 1.5f * static_cast<float>(location.velocity.sqrMagnitude());
    Vector2 centre = Matrix2x2::Multiply(back, drag.centre);
    const float mass = GetMass();
    // A body without mass has no deceleration to report.
    const float g = mass > 0.0f ? dragFactor * density / mass / 9.8f : 0.0f;
    AdjustDrag(dragFactor, centre);

    const Vector2 velocity = location.velocity.ToVector2();
    const float length = velocity.Magnitude();
    const Vector2 direction = length > 0.00001f ? velocity / length : Vector2();
    Vector2 force = -direction * (dragFactor * density);
    // Drag stops a body at most: a light, wide part in dense air would otherwise turn round and diverge.
    const float change = force.Magnitude() * VelocityChangePerForce();
    if (std::isfinite(change) && change > length && change > 0.0f) force *= length / change;
    if (std::isnan(force.x + force.y + centre.x + centre.y)) return g;
    ApplyForceAtPoint(force, centre);
    return g;
}

void Aero::ApplyReentry(float temperature, const std::vector<DragSurface>& surfaces, float angle,
                        const Matrix2x2& back) {
    if (BurnMarkManager* burns = burnManager.Get(); burns && !CheatsMenu::Current().noBurnMarks)
        burns->ApplyBurnMarks(surfaces, temperature, back, angle, stepCounter_);
    heated_.assign(surfaces.begin(), surfaces.end());
    FilterBySlope(heated_);
    TrimStepShadows(heated_);
    if (HeatManager* heating = heatManager.Get()) heating->ApplyHeat(heated_, temperature, stepCounter_);
    reentry_ = true;

    const AeroData& data = AeroData::Current();
    if (AeroEffectMesh* edge = reentryEdge.Get()) {
        const auto points = data.reentry_Edge.GetPoints();
        edge->GenerateMesh({angle, back, &data.reentry_Edge, points, nullptr}, heated_);
        edge->SetTemperature(temperature / (temperature + 1000.0f) * 0.7f);
    }
    if (AeroEffectMesh* outer = reentryOuter.Get()) {
        data.reentry_Outer.GetPoints(static_cast<int>(heated_.size()), profile_);
        outer->GenerateMesh({angle, back, &data.reentry_Outer, profile_, &data.reentry_Outer}, heated_);
        outer->SetTemperature(temperature / (temperature + 1800.0f) * 0.6f);
    }
}

}  // namespace Tavo::World::Drag
