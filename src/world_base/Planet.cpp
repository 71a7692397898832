/*
 * Builds one body of the solar system from its PlanetData and answers questions about its gravity,
 * atmosphere, terrain, orbit and colour. Setup goes in three passes: SetupData for each body, then
 * SetupInteractions, which reads the masses and data of the others, then
 * SetupDepthAndSatelliteIndex, which reads the parent links and satellite lists of the second
 * pass. The queries afterwards combine the stored data with the mass, orbit, SOI and
 * maxTerrainHeight those passes left behind. Angles are in radians and positions are relative to
 * the planet's centre unless a function says otherwise.
 */
#include "src/world_base/Planet.h"

#include "src/world_base/Landmark.h"

#include "src/world/Kepler.h"
#include "src/world/Orbit.h"
#include "src/world/terrain/TerrainFormula.h"

#include "src/app/services/WorldTime.h"
#include "src/foundation/logging/MsgLogger.h"
#include "src/translations/TranslationState.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Color32.h"
#include "engine/render/materials/Material.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

namespace Tavo {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Stands for "no limit" as the SOI of a root body, and negated for "no atmosphere", where it loses
// each std::max against a real height.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Bodies whose names are texts of the text table, under their own key.
constexpr std::array<std::string_view, 14> kTranslatedNames = {
    "Sun",     "Mercury", "Venus",  "Earth",    "Moon",    "Near_Earth_Asteroid", "Mars", "Phobos", "Deimos",
    "Jupiter", "Io",      "Europa", "Ganymede", "Callisto"};

// Truncation toward zero as the material values want it; a non-finite or oversized quotient (a size of
// 0 in the file) would be undefined in a cast, so it is held to the int range, NaN to 0.
int TruncateToInt(double value) {
    // NaN is tested first because it fails both comparisons below and would reach the cast.
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Swallows the lines of a block made from defaults, whose one missing-block line already went out.
class SilentLog : public MsgLogger {
public:
    void Log(std::string_view) override {}
};

std::string MissingBlockLine(const std::string& planet, std::string_view module, std::string_view block) {
    return "ERROR: " + planet + " has no " + std::string(block) + " in " + std::string(module) +
           "; its material uses the defaults";
}

// Falls back to a 1 by 1 texture, so callers can use the result without a null check. An empty
// lookup function counts as a texture not found.
std::shared_ptr<engine::Texture> FindTexture(const Planet::TextureLookup& textures, const std::string& name,
                                             MsgLogger& log) {
    std::shared_ptr<engine::Texture> texture = textures ? textures(name) : nullptr;
    if (texture) return texture;
    log.Log("ERROR: cant find texture: " + name);
    return engine::Texture::Create(1, 1);
}

// What the terrain shader adds to a detail texture's texels so they average 1 on every channel: the detail
// varies the planet's colour without making it lighter or darker overall. Without pixels to average, the
// texture is taken to centre on mid grey.
engine::Vector4 DetailOffset(const engine::Texture& texture) {
    const std::vector<engine::Color32>& pixels = texture.pixels();
    if (pixels.empty()) return {0.5f, 0.5f, 0.5f, 0.0f};
    double r = 0, g = 0, b = 0;
    for (const engine::Color32& p : pixels) {
        r += p.r;
        g += p.g;
        b += p.b;
    }
    // Channels run from 0 to 255, so this divisor turns the sum into an average from 0 to 1. Two
    // pixels with red 51 and 153 sum to 204; 204 / 510 is 0.4, and the red offset becomes 0.6.
    const double count = static_cast<double>(pixels.size()) * 255.0;
    return {static_cast<float>(1.0 - r / count), static_cast<float>(1.0 - g / count),
            static_cast<float>(1.0 - b / count), 0.0f};
}

// Bilinear sample at (u, v) in [0, 1], texel centres at half steps, edges clamped.
engine::Color SampleBilinear(const engine::Texture& texture, float u, float v) {
    const int width = texture.width();
    const int height = texture.height();
    if (width <= 0 || height <= 0) return engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
    // Shifts to texel centres: with a width of 4, u = 0.5 gives x = 1.5, so texels 1 and 2 are
    // blended half and half.
    const float x = u * static_cast<float>(width) - 0.5f;
    const float y = v * static_cast<float>(height) - 0.5f;
    // A NaN coordinate would pass through floor and clamp into an undefined cast to int, so the
    // corner texel is used instead.
    if (!std::isfinite(x) || !std::isfinite(y)) return texture.GetPixel(0, 0).ToColor();
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const auto clampX = [&](float i) {
        // Clamps while still a float, so a value far outside the texture never reaches the cast.
        return static_cast<int>(std::clamp(i, 0.0f, static_cast<float>(width - 1)));
    };
    const auto clampY = [&](float i) {
        return static_cast<int>(std::clamp(i, 0.0f, static_cast<float>(height - 1)));
    };
    const int x0 = clampX(fx), x1 = clampX(fx + 1.0f), y0 = clampY(fy), y1 = clampY(fy + 1.0f);
    // The weights come from the unclamped floor. At u = 0, x is -0.5 and fx is -1; both columns
    // clamp to texel 0, so the weight of 0.5 changes nothing.
    const float tx = x - fx;
    const float ty = y - fy;
    const engine::Color bottom =
        engine::Color::Lerp(texture.GetPixel(x0, y0).ToColor(), texture.GetPixel(x1, y0).ToColor(), tx);
    const engine::Color top =
        engine::Color::Lerp(texture.GetPixel(x0, y1).ToColor(), texture.GetPixel(x1, y1).ToColor(), tx);
    return engine::Color::Lerp(bottom, top, ty);
}

}  // namespace

// Takes over the data and derives what needs no other planet: name, mass, materials, terrain
// formulas and landmarks. The order matters, since the later steps read codeName and data, and the
// landmarks need working terrain heights. The data should already carry its difficulty scales; the
// level passed here goes only to the terrain formulas.
void Planet::SetupData(std::string name, PlanetData planetData, std::shared_ptr<engine::Shader> terrainShader,
                       std::shared_ptr<engine::Shader> atmosphereShader, MsgLogger& log,
                       const TextureLookup& textures, DifficultyLevel difficulty,
                       const HeightMapLookup& heightMaps) {
    codeName = std::move(name);
    data = std::move(planetData);
    // Registers the handler only once, because OnDestroy removes it once; a later call just
    // refreshes the name for the new codeName.
    if (!subscribedToTranslations_) {
        TranslationState::onChange() += engine::Handler<>::Bind(this, &Planet::UpdateDisplayName);
        subscribedToTranslations_ = true;
    } else {
        UpdateDisplayName();
    }
    // GetGravity divides this value by the squared distance and uses no other constant, so the
    // gravitational constant is already inside it.
    mass = Kepler::GetMassFromSurfaceGravity(data.basics.gravity, Radius());

    // Optional blocks come with a flag of their own; a block counts only when the flag is set and
    // the block is there.
    if (data.hasTerrain && data.terrain) {
        if (data.terrain->TERRAIN_TEXTURE_DATA) {
            terrainMaterial =
                CreateTerrainMaterial(*data.terrain->TERRAIN_TEXTURE_DATA, terrainShader, log, textures);
        } else {
            log.Log(MissingBlockLine(codeName, "TERRAIN_DATA", "TERRAIN_TEXTURE_DATA"));
            // The line above says it all: the default texture names are not reported one by one.
            SilentLog quiet;
            terrainMaterial = CreateTerrainMaterial(TerrainTexture{}, terrainShader, quiet, textures);
        }
        data.terrain->CompileFormulas(codeName, log, difficulty, heightMaps);
        // The extra 200 m give headroom above the computed maximum. IsInsideTerrain rejects points
        // above this height without sampling, and OrbitRadius and the descend time-warp radius
        // include it too.
        maxTerrainHeight = TerrainFormula::GetMaxTerrainHeight(data) + 200.0;
    }

    landmarks.clear();
    for (const LandmarkData& landmarkData : data.landmarks) {
        Landmark* landmark = sceneObject()->AddComponent<Landmark>();
        // Landmark::Initialize calls back into GetTerrainHeightAtAngle, so this loop has to stay
        // behind CompileFormulas.
        landmark->Initialize(landmarkData, this);
        landmarks.emplace_back(landmark);
    }

    if (data.hasAtmosphereVisuals && data.atmosphereVisuals)
        atmosphereMaterial =
            CreateAtmosphereMaterial(*data.atmosphereVisuals, atmosphereShader, log, textures);
}

// Links this body to its parent and lists its satellites. Each body must have been through
// SetupData first, because the parent's mass and the orbit data of the other bodies are read here.
void Planet::SetupInteractions(const PlanetsByName& planetsByName) {
    const engine::Ref<Planet>* parent =
        data.hasOrbit && data.orbit && data.orbit->parent ? planetsByName.Find(*data.orbit->parent) : nullptr;
    // Two checks: the name may be absent from the map, or present with an empty reference.
    if (parent && *parent) {
        const OrbitModule& elements = *data.orbit;
        parentBody = *parent;
        // Degrees to radians with the single-precision factor the game has always used.
        orbit = std::make_shared<Orbit>(elements.semiMajorAxis, elements.eccentricity,
                                        elements.argumentOfPeriapsis * static_cast<double>(0.017453292f),
                                        -elements.direction, parentBody, PathType::Eternal, nullptr);
        trajectory = Trajectory(std::shared_ptr<I_Path>(orbit));
        // Uses the masses of both bodies, which is why it can't be worked out in SetupData, where
        // the parent may not be ready.
        SOI = Kepler::GetSphereOfInfluence(elements.semiMajorAxis, mass, parentBody->mass,
                                           elements.multiplierSOI);
    } else {
        // No orbit, or a parent that isn't loaded: a root.
        parentBody = nullptr;
        // Clears the results of an earlier call, so a body that has become a root keeps no old
        // orbit.
        orbit = nullptr;
        trajectory = Trajectory::Empty();
        // No distance is greater than infinity, so IsOutsideSOI is never true for a root.
        SOI = kInfinity;
    }

    // Rebuilt from the parent names in the data and not from parentBody, so the order in which the
    // bodies are linked doesn't matter.
    satellites.clear();
    for (const auto& [name, body] : planetsByName) {
        if (!body) continue;
        const PlanetData& other = body->data;
        if (other.hasOrbit && other.orbit && other.orbit->parent && *other.orbit->parent == codeName)
            satellites.push_back(body);
    }
    // Innermost first; bodies with equal axes keep the order of the map. The comparison can read
    // orbit without a check because the loop above admits only bodies that have one.
    std::stable_sort(satellites.begin(), satellites.end(),
                     [](const engine::Ref<Planet>& a, const engine::Ref<Planet>& b) {
                         return a->data.orbit->semiMajorAxis < b->data.orbit->semiMajorAxis;
                     });
}

// Run after SetupInteractions has finished for all bodies, since it follows parentBody up to the
// root and searches the parent's sorted satellites. A moon of a planet of the root gets depth 2.
// The chain must end in a root, as only an empty parent stops the walk.
void Planet::SetupDepthAndSatelliteIndex() {
    orbitalDepth = 0;
    for (const Planet* body = parentBody.Get(); body; body = body->parentBody.Get()) ++orbitalDepth;
    // Stays -1 for a root and for a body its parent's list doesn't contain.
    satelliteIndex = -1;
    if (data.hasOrbit && parentBody) {
        const auto& siblings = parentBody->satellites;
        const auto found = std::find(siblings.begin(), siblings.end(), engine::Ref<Planet>(this));
        if (found != siblings.end()) satelliteIndex = static_cast<int>(found - siblings.begin());
    }
}

// The world is two-dimensional, so the surface is a line and this is the circumference in metres.
double Planet::SurfaceArea() const {
    return Radius() * kTwoPi;
}

int Planet::GetVerticeCount(double a, double b) const {
    // A missing spacing (0) or a broken one would ask for billions of points: count it as none, and keep a
    // finest chunk (at most 120 m) to a few thousand.
    constexpr int kMaxVertices = 4096;
    // Circumference times a, divided by the spacing b: a radius of 1000 with a = 0.5 and b = 10
    // gives 314.16, so 314 vertices.
    const double count = Radius() * kTwoPi * a / b;
    // An infinite count from b = 0 returns the minimum here; clamping alone would have turned it
    // into the maximum.
    if (!std::isfinite(count) || count < 0.0) return 10;
    return std::clamp(TruncateToInt(count), 10, kMaxVertices);
}

// Points from p to the centre, with the same strength as the scalar overload at that distance.
Double2 Planet::GetGravity(Double2 p) const {
    return -p.normalized() * mass / p.sqrMagnitude();
}

double Planet::GetGravity(double r) const {
    return mass / (r * r);
}

double Planet::GetEscapeVelocity(double r) const {
    return std::sqrt(2.0 * mass / r);
}

// Adds up the offsets from parent to parent, all at the same time t, until a root gives zero.
// SetupInteractions sets orbit and parentBody together, so a body with an orbit has a parent to
// ask.
Double2 Planet::GetSolarSystemPosition(double t) const {
    if (!data.hasOrbit || !orbit) return Double2::zero();
    return orbit->GetLocation(t).position + parentBody->GetSolarSystemPosition(t);
}

Double2 Planet::GetSolarSystemPosition() const {
    return GetSolarSystemPosition(WorldTime::Now());
}

Location Planet::GetLocation(double t) const {
    if (parentBody && orbit) return orbit->GetLocation(t);
    // A root is its own reference body, at rest in its own centre. The const_cast is there because
    // the reference is to a non-const Planet.
    return Location(t, engine::Ref<Planet>(const_cast<Planet*>(this)), Double2::zero(), Double2::zero());
}

// Minus infinity without an atmosphere, so callers can pass the result to std::max without asking
// first.
double Planet::AtmosphereHeightPhysics() const {
    return data.hasAtmospherePhysics && data.atmospherePhysics ? data.atmospherePhysics->height : -kInfinity;
}

bool Planet::IsInsideAtmosphere(Double2 p) const {
    return HasAtmospherePhysics() && p.magnitude() < Radius() + AtmosphereHeightPhysics();
}

double Planet::GetAtmosphericDensity(double height) const {
    if (!data.hasAtmospherePhysics || !data.atmospherePhysics) return 0.0;
    const Atmosphere_Physics& air = *data.atmospherePhysics;
    if (height > air.height) return 0.0;
    // Subtracting the value at the top makes the density reach exactly 0 at air.height instead of
    // jumping there. With a curve of 10 the surface gets 1 - 0.000045, or about 0.99995 of the
    // density, and the top gets 0.
    return air.density * (std::exp(-height / air.height * air.curve) - std::exp(-air.curve));
}

bool Planet::IsOutsideSOI(Double2 p) const {
    return p.magnitude() > SOI;
}

// Unlike in IsOutsideSOI, q is relative to the parent, so the planet's current position is
// subtracted first. Both comparisons are strict: a point exactly at the SOI distance is neither
// inside nor outside.
bool Planet::IsInsideSOI(Double2 q) const {
    const double now = WorldTime::Now();
    const Double2 here = orbit ? orbit->GetLocation(now).position : Double2::zero();
    return (q - here).magnitude() < SOI;
}

// The radius that clears both the atmosphere and the highest terrain.
double Planet::OrbitRadius() const {
    return Radius() + std::max(AtmosphereHeightPhysics(), maxTerrainHeight);
}

double Planet::TimewarpRadius_Descend() const {
    return Radius() +
           std::max(maxTerrainHeight, std::max(data.basics.timewarpHeight, AtmosphereHeightPhysics()));
}

// Rounds the time-warp height to a multiple of half a power of ten. For 32000, half is 16000, the
// power is 10000 and the step 5000; 6.4 steps round to 6, which gives 30000 above the radius. The
// height must be above 0 for the logarithm to be finite.
double Planet::TimewarpRadius_Ascend() const {
    const double height = data.basics.timewarpHeight;
    const double step = 0.5 * std::pow(10.0, std::floor(std::log10(height * 0.5)));
    return Radius() + std::nearbyint(height / step) * step;
}

// The sign of the dot product tells whether the craft moves away from the planet; exactly sideways
// motion, or none, counts as descending.
double Planet::GetTimewarpRadius_AscendDescend(const Location& location) {
    return Double2::Dot(location.position, location.velocity) > 0.0
               ? location.planet->TimewarpRadius_Ascend()
               : location.planet->TimewarpRadius_Descend();
}

// Counts how often an eighth of the circumference must be halved to reach 120 m or less, and gives
// at least 1. A radius of 315000 starts near 247400; 11 halvings leave 120.8 and the twelfth 60.4,
// so the result is 12.
int Planet::GetMaxLOD() const {
    double x = Radius() * kTwoPi / 8.0;
    int count = 0;
    // Bounded: an infinite or NaN radius would never halve below the limit.
    do {
        x /= 2.0;
        ++count;
    } while (x > 120.0 && count < 2100);
    return count;
}

// Evaluates the formulas for all angles in one call and returns the heights in input order.
// Without terrain it still returns one zero per angle, so callers may index the result freely.
std::vector<double> Planet::GetTerrainHeightAtAngles(std::span<const double> angles) const {
    if (!data.hasTerrain || !data.terrain) return std::vector<double>(angles.size(), 0.0);
    std::vector<double> points(angles.size());
    for (std::size_t i = 0; i < angles.size(); ++i) points[i] = Kepler::NormalizeAngle(angles[i]) / kTwoPi;
    return TerrainFormula::GetTerrainHeights(data, points, 0.0, kTwoPi);
}

double Planet::GetTerrainHeightAtAngle(double angle) const {
    if (!data.hasTerrain || !data.terrain) return 0.0;
    const double point = Kepler::NormalizeAngle(angle) / kTwoPi;
    double height = 0.0;
    // Hands over two locals as spans of length 1, so a single query needs no vectors of its own.
    TerrainFormula::GetTerrainHeights(data, {&point, 1}, 0.0, kTwoPi, {&height, 1});
    return height;
}

bool Planet::IsInsideTerrain(Double2 p, double margin) const {
    const double r = p.magnitude();
    // A cheap way out for points above any terrain, before the formulas are evaluated.
    if (r > Radius() + maxTerrainHeight) return false;
    // A positive margin lowers the limit: with terrain 100 m high and a margin of 5, a point
    // counts as inside only below 95 m.
    return r < Radius() + GetTerrainHeightAtAngle(p.AngleRadians()) - margin;
}

// Samples the ground just to either side of p and returns the unit vector between the samples. It
// runs along the ground towards smaller angles: on level ground at 90° it is (1, 0).
Double2 Planet::GetTerrainNormal(Double2 p) const {
    const double theta = p.AngleRadians();
    // The small distance is divided by the circumference and then used as an angle, so the samples
    // shrink together on a larger planet and stay the same few centimetres apart.
    const double delta = 0.1 / (Radius() * kTwoPi);
    const double angles[] = {theta + delta, theta - delta};
    const std::vector<double> heights = GetTerrainHeightAtAngles(angles);
    const Double2 a = Double2::CosSin(theta + delta, Radius() + heights[0]);
    const Double2 b = Double2::CosSin(theta - delta, Radius() + heights[1]);
    return (b - a).normalized();
}

// The slope at each angle as a direction in degrees, with the same sense as GetTerrainNormal:
// about 0 for level ground at 90°.
std::vector<float> Planet::GetTerrainNormals(std::span<const double> angles) const {
    const double delta = 0.5 / (Radius() * kTwoPi);
    // Holds two samples per angle, at 2i and 2i + 1, so that one call fetches all the heights; the
    // loop below reads them by the same indices.
    std::vector<double> around(angles.size() * 2);
    for (std::size_t i = 0; i < angles.size(); ++i) {
        around[2 * i] = angles[i] - delta;
        around[2 * i + 1] = angles[i] + delta;
    }
    const std::vector<double> heights = GetTerrainHeightAtAngles(around);
    std::vector<float> result(angles.size());
    for (std::size_t i = 0; i < angles.size(); ++i) {
        const Double2 before = Double2::CosSin(around[2 * i], Radius() + heights[2 * i]);
        const Double2 after = Double2::CosSin(around[2 * i + 1], Radius() + heights[2 * i + 1]);
        result[i] = static_cast<float>((before - after).AngleDegrees());
    }
    return result;
}

// Only the direction of p counts, not its distance. Transparent black is returned until
// CreateTerrainMaterial has set planetTexture.
engine::Color Planet::GetTerrainColor(Double2 p) const {
    if (!planetTexture) return engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
    const engine::Vector2 n = p.normalized().ToVector2();
    const float cutout = data.terrain && data.terrain->TERRAIN_TEXTURE_DATA
                             ? data.terrain->TERRAIN_TEXTURE_DATA->planetTextureCutout
                             : 1.0f;
    // The cutout is the part of the texture the planet's disc fills. With 0.8, c is 0.4, so
    // direction (1, 0) samples at u = 0.9, v = 0.5, inside the right edge.
    const float c = cutout * 0.5f;
    return SampleBilinear(*planetTexture, n.x * c + 0.5f, n.y * c + 0.5f);
}

std::pair<int, int> Planet::GetTextureRepeat(engine::Vector2 size) const {
    // Both counts are cut to whole numbers: a radius of 1000 with size.y = 300 gives 3 in y. A
    // size of 0 gives the largest int.
    return {TruncateToInt(Radius() * kTwoPi / (size.x * 4.712389f)), TruncateToInt(Radius() / size.y)};
}

// Besides building the material, this sets planetTexture, which GetTerrainColor samples later. The
// mass and the terrain formulas play no part, but the radius must be final, since the repeats and
// sizes below depend on it.
std::shared_ptr<engine::Material> Planet::CreateTerrainMaterial(const TerrainTexture& textureData,
                                                                std::shared_ptr<engine::Shader> shader,
                                                                MsgLogger& log,
                                                                const TextureLookup& textures) {
    auto material = engine::Material::Create(std::move(shader));
    planetTexture = FindTexture(textures, textureData.planetTexture, log);
    material->SetTexture("_PlanetTexture", planetTexture);
    const auto detail = [&](const char* texture, const char* offset, const std::string& name) {
        std::shared_ptr<engine::Texture> found = FindTexture(textures, name, log);
        // The offset has to be taken before the next line moves the pointer away.
        material->SetVector(offset, DetailOffset(*found));
        material->SetTexture(texture, std::move(found));
    };
    detail("_TextureA", "_OffsetA", textureData.surfaceTexture_A);
    detail("_TextureB", "_OffsetB", textureData.surfaceTexture_B);
    detail("_TextureTerrain", "_OffsetTerrain", textureData.terrainTexture_C);
    const auto repeat = [this](engine::Vector2 size) {
        const auto [x, y] = GetTextureRepeat(size);
        return engine::Vector4(static_cast<float>(x), static_cast<float>(y), 0.0f, 0.0f);
    };
    material->SetVector("_RepeatA", repeat(textureData.surfaceTextureSize_A));
    material->SetVector("_RepeatB", repeat(textureData.surfaceTextureSize_B));
    material->SetVector("_RepeatTerrain", repeat(textureData.terrainTextureSize_C));
    material->SetFloat("_SurfaceSize", static_cast<float>(Radius() / textureData.surfaceLayerSize));
    material->SetFloat("_Min", textureData.minFade);
    material->SetFloat("_Max", textureData.maxFade);
    material->SetFloat("_ShadowIntensity", textureData.shadowIntensity);
    material->SetFloat("_ShadowSize", static_cast<float>(Radius() / textureData.shadowHeight));
    material->SetColor("_Fog", engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    return material;
}

// Heights go to the shader as multiples of the gradient band's height, with the clouds measured in
// the same unit.
std::shared_ptr<engine::Material> Planet::CreateAtmosphereMaterial(const Atmosphere_Visuals& visuals,
                                                                   std::shared_ptr<engine::Shader> shader,
                                                                   MsgLogger& log,
                                                                   const TextureLookup& textures) {
    auto material = engine::Material::Create(std::move(shader));
    const double r = Radius();
    // Both blocks feed the one material: a missing one is reported once and drawn from its defaults.
    SilentLog quiet;
    if (!visuals.GRADIENT) log.Log(MissingBlockLine(codeName, "ATMOSPHERE_VISUALS_DATA", "GRADIENT"));
    if (!visuals.CLOUDS) log.Log(MissingBlockLine(codeName, "ATMOSPHERE_VISUALS_DATA", "CLOUDS"));
    const Atmosphere_Visuals::Gradient gradientData =
        visuals.GRADIENT.value_or(Atmosphere_Visuals::Gradient{});
    const Atmosphere_Visuals::Clouds clouds = visuals.CLOUDS.value_or(Atmosphere_Visuals::Clouds{});
    const double gh = gradientData.height;
    std::shared_ptr<engine::Texture> gradient =
        FindTexture(textures, gradientData.texture, visuals.GRADIENT ? log : quiet);
    // Clamping repeats the edge texels outside the texture, so the top of the gradient can't blend
    // into its bottom.
    gradient->SetWrap(engine::TextureWrap::Clamp);
    material->SetTexture("_GradientTex", gradient);
    // Comes down to r / gh: a radius of 300000 and a band of 30000 give 11 - 1 = 10.
    material->SetFloat("_GradientMultiplier", static_cast<float>((r + gh) / gh) - 1.0f);
    material->SetTexture("_CouldTex", FindTexture(textures, clouds.texture, visuals.CLOUDS ? log : quiet));
    // With the same sizes and clouds starting at 3000 m this is 333000 / 30000 - 1 = 10.1, a tenth
    // of a band above the surface value of 10.
    material->SetFloat("_CloudStartY", static_cast<float>((gh + r + clouds.startHeight) / gh) - 1.0f);
    material->SetFloat("_CloudSizeY", static_cast<float>(r + gh) / clouds.height);
    // The circumference at the height where the clouds start, divided by the width of one repeat,
    // gives the number of repeats around the planet.
    material->SetFloat("_CloudSizeX", static_cast<float>((r + clouds.startHeight) * kTwoPi) / clouds.width);
    material->SetFloat("_Alpha", clouds.alpha);
    return material;
}

void Planet::UpdateDisplayName() {
    const bool translated =
        std::find(kTranslatedNames.begin(), kTranslatedNames.end(), codeName) != kTranslatedNames.end();
    // Only the listed bodies are looked up, so a custom planet shows its code name even if the
    // text table has an entry with the same key.
    const TranslationField* field = translated ? TranslationState::GetField(codeName) : nullptr;
    DisplayName = field ? *field : TranslationField::FromText(codeName);
}

void Planet::OnDestroy() {
    // The handler is bound to this object and must not outlive it; the flag keeps a second call
    // from removing it again.
    if (subscribedToTranslations_) {
        TranslationState::onChange() -= engine::Handler<>::Bind(this, &Planet::UpdateDisplayName);
        subscribedToTranslations_ = false;
    }
    terrainMaterial.reset();
    atmosphereMaterial.reset();
}

}  // namespace Tavo
