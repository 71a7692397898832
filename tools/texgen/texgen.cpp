// texgen <folder> <texture>...: writes each named texture as <folder>/<texture>.png (8-bit RGBA); a name
// may hold folders ("Icons/Buttons/save"). Every texture is painted from code, the same bytes on every run:
// noise-warped colour bands for each rocky body, tiling detail layers for close-up ground, air gradients and
// clouds for the atmospheres, the exhaust flames' strip, the ground dust's dot, the home screen's sky, the
// interface icons (Icons.cpp), the part textures (PartTextures.cpp), the build area's pictures
// (BuildTextures.cpp) and the mods tests' pack pictures (TestPackTextures.cpp).
#include "BuildTextures.h"
#include "Icons.h"
#include "Image.h"
#include "PartTextures.h"
#include "Shape.h"
#include "TestPackTextures.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using texgen::Image;
using texgen::Rgb;

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(Rgb c, double k) {
    return {c.r * k, c.g * k, c.b * k};
}

double Smooth(double t) {
    return t * t * (3.0 - 2.0 * t);
}

// A fixed integer hash, so the noise is the same everywhere.
double Lattice(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<double>(h) / 4294967295.0;
}

// Value noise on a grid of `period` cells that wraps, so textures tile along both axes.
double TiledNoise(double u, double v, int period, std::uint32_t seed) {
    const double x = u * period;
    const double y = v * period;
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const double tx = Smooth(x - x0);
    const double ty = Smooth(y - y0);
    const auto at = [&](int i, int j) {
        return Lattice(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    const double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
    const double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
    return top + (bottom - top) * ty;
}

// Octaves of tiled noise in [0, 1], each twice as fine and half as strong.
double Fbm(double u, double v, int period, int octaves, std::uint32_t seed) {
    double sum = 0.0;
    double weight = 0.5;
    double total = 0.0;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * TiledNoise(u, v, period << i, seed + static_cast<std::uint32_t>(i) * 7919u);
        total += weight;
        weight *= 0.5;
    }
    return sum / total;
}

// Bands of the palette colours along the texture's height, bent by noise and speckled with finer noise.
Image Surface(const std::vector<Rgb>& palette, int bands, double warp, std::uint32_t seed) {
    constexpr int kSize = 256;
    Image image(kSize, kSize);
    const double count = static_cast<double>(palette.size());
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double u = static_cast<double>(x) / kSize;
            const double v = static_cast<double>(y) / kSize;
            const double t = v * bands + warp * (Fbm(u, v, 4, 4, seed) - 0.5);
            const double position = (t - std::floor(t)) * count;
            const size_t i = static_cast<size_t>(position) % palette.size();
            const Rgb band =
                Mix(palette[i], palette[(i + 1) % palette.size()], Smooth(position - std::floor(position)));
            const double grain = 0.85 + 0.3 * Fbm(u, v, 16, 3, seed + 101u);
            image.Set(x, y, Scale(band, grain));
        }
    }
    return image;
}

// Grey-toned ground detail that repeats along the surface.
Image Detail(Rgb tone, int period, double contrast, std::uint32_t seed) {
    constexpr int kSize = 128;
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double n =
                Fbm(static_cast<double>(x) / kSize, static_cast<double>(y) / kSize, period, 4, seed);
            image.Set(x, y, Scale(tone, 1.0 - contrast * 0.5 + contrast * n));
        }
    return image;
}

// Rock layers across the height, for cliffs and cut ground.
Image Strata() {
    constexpr int kSize = 128;
    Image image(kSize, kSize);
    const Rgb light{0.62, 0.6, 0.57};
    const Rgb dark{0.38, 0.36, 0.34};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double u = static_cast<double>(x) / kSize;
            const double v = static_cast<double>(y) / kSize;
            const double layer =
                0.5 + 0.5 * std::sin(v * 8.0 * 2.0 * 3.14159265358979 + 3.0 * Fbm(u, v, 4, 3, 17u));
            image.Set(x, y, Scale(Mix(dark, light, layer), 0.9 + 0.2 * Fbm(u, v, 16, 2, 29u)));
        }
    return image;
}

// Air from opaque at the bottom row (the ground) to clear at the top row (space).
Image AirGradient(Rgb low, Rgb high, double density) {
    constexpr int kWidth = 8;
    constexpr int kHeight = 256;
    Image image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        const double h = 1.0 - static_cast<double>(y) / (kHeight - 1);  // 0 at the ground
        const double alpha = density * std::pow(1.0 - h, 2.0);
        for (int x = 0; x < kWidth; ++x) image.Set(x, y, Mix(low, high, h), alpha);
    }
    return image;
}

// White cloud banks with soft edges on a clear background; tiles sideways.
Image Clouds() {
    constexpr int kSize = 256;
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double u = static_cast<double>(x) / kSize;
            const double v = static_cast<double>(y) / kSize;
            const double n = Fbm(u, v, 4, 5, 4242u);
            const double cover = std::clamp((n - 0.45) / 0.2, 0.0, 1.0);
            image.Set(x, y, Scale(Rgb{1.0, 1.0, 1.0}, 0.9 + 0.1 * n), Smooth(cover));
        }
    return image;
}

// A light grey stone on a clear background, lit from above; the terrain tints it with the ground's colour.
// `lumps` bumps on its outline, `sharpness` how angular they are.
Image Rock(int lumps, double sharpness, std::uint32_t seed) {
    constexpr int kSize = 128;
    constexpr double kPi = 3.14159265358979;
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double u = (x + 0.5) / kSize * 2.0 - 1.0;
            const double v = 1.0 - (y + 0.5) / kSize * 2.0;  // up
            const double angle = std::atan2(v, u);
            const double wave = std::pow(std::abs(std::sin(angle * lumps * 0.5 + seed)), sharpness);
            const double edge =
                0.78 + 0.12 * wave + 0.08 * (TiledNoise(angle / (2.0 * kPi) + 0.5, 0.5, 8, seed) - 0.5);
            const double r = std::sqrt(u * u + v * v);
            const double inside = std::clamp((edge - r) * kSize * 0.5, 0.0, 1.0);
            const double light =
                0.75 + 0.25 * v + 0.15 * (Fbm(u * 0.5 + 0.5, v * 0.5 + 0.5, 8, 3, seed) - 0.5);
            image.Set(x, y, Scale(Rgb{0.95, 0.95, 0.95}, light), inside);
        }
    return image;
}

// The strip an exhaust flame is drawn with: warm streaks along its length (down the columns) that tile
// across its width, where the flame's random texture offset slides them each frame. Opaque: the flame's
// vertex colours carry its fade, and it is drawn additively.
Image FlameStrip() {
    constexpr int kWidth = 64;
    constexpr int kHeight = 64;
    Image image(kWidth, kHeight);
    const Rgb core{1.0, 0.86, 0.55};
    const Rgb edge{1.0, 0.45, 0.15};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const double u = static_cast<double>(x) / kWidth;
            const double v = static_cast<double>(y) / kHeight;
            const double streak = std::clamp((Fbm(u, 0.5, 16, 3, 4711u) - 0.3) / 0.4, 0.0, 1.0);
            const double glow = 0.8 + 0.2 * Fbm(u, v, 4, 2, 4712u);
            image.Set(x, y, Scale(Mix(edge, core, Smooth(streak)), glow));
        }
    return image;
}

// The strip the re-entry flames are drawn with: white-hot ragged tongues that run down the profile (v from
// the surface at 0 to the tail at 1) and thin out towards the tail; tiles across (u). Its alpha carries
// the tongues, the flame's vertex colours its fades, and it is drawn additively.
Image ReentryStrip() {
    constexpr int kWidth = 64;
    constexpr int kHeight = 64;
    Image image(kWidth, kHeight);
    const Rgb hot{1.0, 0.95, 0.85};
    const Rgb warm{1.0, 0.55, 0.2};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const double u = static_cast<double>(x) / kWidth;
            const double v = static_cast<double>(y) / kHeight;
            const double tongue = std::clamp((Fbm(u, v * 0.25, 8, 3, 5711u) - 0.25) / 0.5, 0.0, 1.0);
            const double reach = std::clamp(1.0 - v * (1.2 - 0.6 * tongue), 0.0, 1.0);
            const Rgb colour = Mix(warm, hot, Smooth(reach));
            image.Set(x, y, colour, 0.35 + 0.65 * Smooth(reach));
        }
    return image;
}

// White, with an alpha that depends only on r, the distance from the centre: 1 at the middle of each edge.
template <class Alpha>
Image WhiteRound(int size, Alpha alpha) {
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double u = (x + 0.5) / size * 2.0 - 1.0;
            const double v = (y + 0.5) / size * 2.0 - 1.0;
            image.Set(x, y, Rgb{1.0, 1.0, 1.0}, alpha(std::sqrt(u * u + v * v)));
        }
    return image;
}

// A round white dot, soft at its rim, that ground dust is drawn with: the particles tint it.
Image DustDot() {
    return WhiteRound(32, [](double r) { return Smooth(std::clamp((1.0 - r) / 0.4, 0.0, 1.0)); });
}

// The home screen's night sky: a deep blue that darkens towards the top, scattered with stars of a pixel
// or two in varied brightness and a faint tint. Square; the home screen's background stretches it to cover.
Image HomeStars() {
    constexpr int kSize = 512;
    constexpr int kCell = 16;  // one star at most in each cell of this many pixels
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        const double height = 1.0 - static_cast<double>(y) / (kSize - 1);  // 1 at the top
        const Rgb sky = Mix({0.05, 0.08, 0.16}, {0.02, 0.03, 0.07}, height);
        for (int x = 0; x < kSize; ++x) image.Set(x, y, sky);
    }
    for (int cy = 0; cy < kSize / kCell; ++cy)
        for (int cx = 0; cx < kSize / kCell; ++cx) {
            if (Lattice(cx, cy, 31u) > 0.45) continue;
            const double brightness = 0.35 + 0.65 * Lattice(cx, cy, 32u);
            const double px = cx * kCell + 2 + Lattice(cx, cy, 33u) * (kCell - 4);
            const double py = cy * kCell + 2 + Lattice(cx, cy, 34u) * (kCell - 4);
            const double radius = Lattice(cx, cy, 35u) > 0.85 ? 1.6 : 0.9;
            const Rgb tint =
                Mix({1.0, 1.0, 1.0}, Lattice(cx, cy, 36u) > 0.5 ? Rgb{0.75, 0.85, 1.0} : Rgb{1.0, 0.9, 0.75},
                    0.5);
            for (int y = static_cast<int>(py - 2); y <= static_cast<int>(py + 2); ++y)
                for (int x = static_cast<int>(px - 2); x <= static_cast<int>(px + 2); ++x) {
                    const double d = std::hypot(x + 0.5 - px, y + 0.5 - py);
                    const double a = std::clamp(radius - d, 0.0, 1.0) * brightness;
                    if (a <= 0) continue;
                    std::uint8_t* p = &image.rgba[(static_cast<size_t>(y) * kSize + x) * 4];
                    const Rgb under{p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
                    image.Set(x, y, Mix(under, tint, a));
                }
        }
    return image;
}

// A white disc filling the picture: 200 px at the default 100 pixels per unit is radius 1 at scale 1.
// `inner` is the alpha inside; the outermost `rim` of the radius is opaque, so a sphere of influence reads
// as a faint area with an edge.
Image MapDisc(double inner, double rim) {
    constexpr int kSize = 200;
    return WhiteRound(kSize, [inner, rim](double r) {
        const double edge = std::clamp((1.0 - r) * kSize / 2.0, 0.0, 1.0);  // one pixel of smoothing
        return (r > 1.0 - rim ? 1.0 : inner) * edge;
    });
}

// The navigation target's mark on the map: a white ring with four short ticks pointing in at it, clear
// inside so the target shows through.
Image MapTarget() {
    constexpr int kSize = 64;
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double u = (x + 0.5) / kSize * 2.0 - 1.0;
            const double v = (y + 0.5) / kSize * 2.0 - 1.0;
            const double r = std::sqrt(u * u + v * v);
            const double ring = std::clamp(1.0 - std::abs(r - 0.8) * kSize / 2.0 / 2.5, 0.0, 1.0);
            const double across = std::min(std::abs(u), std::abs(v)) * kSize / 2.0;
            const double tick = r > 0.45 && r < 0.8 ? std::clamp(2.0 - across, 0.0, 1.0) : 0.0;
            image.Set(x, y, Rgb{1.0, 1.0, 1.0}, std::max(ring, tick));
        }
    return image;
}

// One dash of a dashed map line, laid out as a line runs its texture (u along, v across): opaque white
// over the first 60 percent of the tile and clear after, with a pixel of smoothing where the dash ends.
Image MapDash() {
    constexpr int kWidth = 64;
    constexpr int kHeight = 8;
    constexpr double kOn = 0.6 * kWidth;
    Image image(kWidth, kHeight);
    for (int x = 0; x < kWidth; ++x) {
        const double centre = x + 0.5;
        const double alpha = std::clamp(std::min(centre, kOn - centre) + 0.5, 0.0, 1.0);
        for (int y = 0; y < kHeight; ++y) image.Set(x, y, Rgb{1.0, 1.0, 1.0}, alpha);
    }
    return image;
}

// A planted flag: a grey pole up the left edge and a white cloth with a red band from its top, on clear
// ground. Drawn with the pole's foot at the bottom so the sprite stands on the surface.
Image Flag() {
    constexpr int kSize = 64;
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int up = kSize - 1 - y;  // height above the bottom row
            if (x < 3) {
                image.Set(x, y, Rgb{0.7, 0.7, 0.72}, 1.0);
            } else if (up >= 38 && up < 62) {
                const bool band = up >= 46 && up < 54;
                image.Set(x, y, band ? Rgb{0.85, 0.15, 0.12} : Rgb{0.96, 0.96, 0.96}, 1.0);
            } else {
                image.Set(x, y, Rgb{1.0, 1.0, 1.0}, 0.0);
            }
        }
    return image;
}

// Shapes laid over one another in order, each in its own colour, edges smoothed over one pixel.
struct Layer {
    texgen::Shape shape;
    Rgb colour;
};

Image PaintLayers(int width, int height, const std::vector<Layer>& layers) {
    Image image(width, height);
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            const texgen::Point at{x + 0.5, height - row - 0.5};
            Rgb colour{1.0, 1.0, 1.0};
            double alpha = 0.0;
            for (const Layer& layer : layers) {
                const double cover = std::clamp(0.5 - layer.shape(at), 0.0, 1.0);
                if (cover <= 0.0) continue;
                colour = alpha > 0.0 ? Mix(colour, layer.colour, cover) : layer.colour;
                alpha = alpha + cover * (1.0 - alpha);
            }
            image.Set(x, row, colour, alpha);
        }
    return image;
}

// The space centre's assembly building, 160 x 200 pixels: a pale hall under a dark roof band with a blue
// stripe, its tall door in the middle and rows of windows either side; its foot on the bottom row.
Image AssemblyBuilding() {
    using texgen::Box;
    const Rgb wall{0.82, 0.84, 0.86};
    const Rgb roof{0.5, 0.53, 0.58};
    const Rgb stripe{0.22, 0.46, 0.86};
    const Rgb door{0.3, 0.33, 0.38};
    const Rgb slat{0.4, 0.43, 0.48};
    const Rgb window{0.36, 0.45, 0.56};
    std::vector<Layer> layers{{Box({80, 96}, {78, 96}, 2), wall},
                              {Box({80, 192}, {80, 8}, 2), roof},
                              {Box({80, 168}, {78, 5}), stripe},
                              {Box({80, 72}, {24, 72}), door}};
    for (int y = 16; y < 144; y += 16) layers.push_back({Box({80, double(y)}, {24, 1}), slat});
    for (int row = 0; row < 5; ++row)
        for (const double x : {20.0, 40.0, 120.0, 140.0})
            layers.push_back({Box({x, 40.0 + 24 * row}, {6, 5}, 1), window});
    return PaintLayers(160, 200, layers);
}

// The launch pad, 200 x 120 pixels: a concrete slab along the bottom and a red service tower with its arm
// on the right.
Image LaunchPad() {
    using texgen::Box;
    using texgen::Segment;
    const Rgb slab{0.6, 0.6, 0.58};
    const Rgb edge{0.42, 0.42, 0.41};
    const Rgb tower{0.74, 0.28, 0.2};
    std::vector<Layer> layers{{Box({100, 9}, {98, 9}, 1), slab},
                              {Box({100, 2}, {98, 2}), edge},
                              {Box({164, 66}, {3, 48}), tower},
                              {Box({184, 66}, {3, 48}), tower},
                              {Box({150, 104}, {30, 3}), tower}};
    for (int y = 24; y < 112; y += 20) layers.push_back({Segment({164, double(y)}, {184, y + 18.0}, 2), tower});
    return PaintLayers(200, 120, layers);
}

// An astronaut in a white suit, 90 × 180 pixels for its 0.9 × 1.8 m body, looking right: the visor to the
// right, the jet pack on its back to the left, boots on the bottom row.
Image Astronaut() {
    using texgen::Box;
    using texgen::Circle;
    using texgen::Segment;
    const Rgb suit{0.93, 0.93, 0.91};
    const Rgb shade{0.78, 0.79, 0.8};
    const Rgb pack{0.5, 0.53, 0.58};
    const Rgb boot{0.28, 0.29, 0.31};
    return PaintLayers(90, 180,
                       {
                           {Box({22, 110}, {14, 34}, 5), pack},
                           {Box({37, 42}, {10, 36}, 4), shade},
                           {Box({56, 42}, {10, 36}, 4), suit},
                           {Box({38, 8}, {12, 8}, 3), boot},
                           {Box({58, 8}, {12, 8}, 3), boot},
                           {Box({46, 100}, {22, 30}, 8), suit},
                           {Box({52, 106}, {8, 5}, 2), Rgb{0.85, 0.3, 0.15}},
                           {Segment({48, 122}, {64, 84}, 14), shade},
                           {Box({66, 80}, {6, 6}, 3), boot},
                           {Circle({46, 150}, 24), suit},
                           {Circle({56, 152}, 15), Rgb{0.86, 0.66, 0.24}},
                           {Circle({61, 158}, 4), Rgb{1.0, 0.93, 0.75}},
                       });
}

// A jet-pack thruster's flame, 32 × 16 pixels, leaving the nozzle at the left and pointing right: white
// at the nozzle, orange and fading towards its tip.
Image ThrusterFlame() {
    constexpr int kWidth = 32;
    constexpr int kHeight = 16;
    const texgen::Shape tongue =
        texgen::Union({texgen::Circle({6, 8}, 5.5), texgen::Polygon({{6, 2.5}, {31, 8}, {6, 13.5}})});
    Image image(kWidth, kHeight);
    for (int row = 0; row < kHeight; ++row)
        for (int x = 0; x < kWidth; ++x) {
            const texgen::Point at{x + 0.5, kHeight - row - 0.5};
            const double along = std::clamp((at.x - 2.0) / 29.0, 0.0, 1.0);
            const double cover = std::clamp(0.5 - tongue(at), 0.0, 1.0);
            image.Set(x, row, Mix(Rgb{1.0, 0.97, 0.85}, Rgb{1.0, 0.5, 0.15}, Smooth(along)),
                      cover * (1.0 - 0.7 * along));
        }
    return image;
}

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

std::vector<std::uint8_t> Png(const Image& image) {
    std::vector<std::uint8_t> bytes;
    stbi_write_png_to_func(AppendBytes, &bytes, image.width, image.height, 4, image.rgba.data(),
                           image.width * 4);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: texgen <folder> <texture>...\n");
        return 2;
    }
    std::map<std::string, std::function<Image()>> makers = {
        {"Mercury_Surface",
         [] {
             return Surface({{0.45, 0.42, 0.4}, {0.55, 0.52, 0.48}, {0.36, 0.34, 0.33}}, 5, 2.0, 1u);
         }},
        {"Venus_Surface",
         [] {
             return Surface({{0.62, 0.48, 0.28}, {0.72, 0.58, 0.34}, {0.5, 0.38, 0.24}}, 4, 1.5, 2u);
         }},
        {"Earth_Surface",
         [] {
             return Surface({{0.3, 0.45, 0.22}, {0.45, 0.38, 0.25}, {0.62, 0.56, 0.4}, {0.25, 0.38, 0.2}}, 6,
                            2.5, 3u);
         }},
        {"Moon_Surface",
         [] {
             return Surface({{0.62, 0.62, 0.6}, {0.48, 0.48, 0.47}, {0.7, 0.7, 0.68}}, 5, 2.0, 4u);
         }},
        {"Near_Earth_Asteroid_Surface",
         [] {
             return Surface({{0.45, 0.4, 0.34}, {0.36, 0.32, 0.28}, {0.52, 0.47, 0.4}}, 3, 3.0, 5u);
         }},
        {"Mars_Surface",
         [] {
             return Surface({{0.7, 0.35, 0.2}, {0.55, 0.27, 0.16}, {0.78, 0.5, 0.32}}, 5, 2.0, 6u);
         }},
        {"Phobos_Surface",
         [] {
             return Surface({{0.38, 0.34, 0.3}, {0.3, 0.27, 0.24}, {0.45, 0.4, 0.35}}, 3, 3.0, 7u);
         }},
        {"Deimos_Surface",
         [] {
             return Surface({{0.46, 0.41, 0.36}, {0.38, 0.34, 0.3}, {0.52, 0.47, 0.41}}, 3, 3.0, 8u);
         }},
        {"Io_Surface",
         [] {
             return Surface({{0.88, 0.8, 0.35}, {0.82, 0.55, 0.2}, {0.92, 0.9, 0.75}, {0.55, 0.3, 0.15}}, 6,
                            3.0, 9u);
         }},
        {"Europa_Surface",
         [] {
             return Surface({{0.9, 0.88, 0.82}, {0.8, 0.72, 0.6}, {0.62, 0.45, 0.32}}, 7, 1.5, 10u);
         }},
        {"Ganymede_Surface",
         [] {
             return Surface({{0.55, 0.5, 0.44}, {0.72, 0.7, 0.66}, {0.42, 0.38, 0.34}}, 6, 2.0, 11u);
         }},
        {"Callisto_Surface",
         [] {
             return Surface({{0.32, 0.28, 0.24}, {0.4, 0.35, 0.3}, {0.7, 0.68, 0.64}}, 4, 3.0, 12u);
         }},
        {"Rock_Detail",
         [] {
             return Detail({0.6, 0.6, 0.6}, 8, 0.5, 21u);
         }},
        {"Dust_Detail",
         [] {
             return Detail({0.75, 0.75, 0.75}, 16, 0.25, 22u);
         }},
        {"Strata_Detail", Strata},
        {"Air_Blue",
         [] {
             return AirGradient({0.55, 0.75, 1.0}, {0.1, 0.2, 0.6}, 0.9);
         }},
        {"Air_Dust",
         [] {
             return AirGradient({0.85, 0.6, 0.45}, {0.45, 0.3, 0.3}, 0.5);
         }},
        {"Air_Haze",
         [] {
             return AirGradient({0.95, 0.85, 0.55}, {0.7, 0.55, 0.3}, 1.0);
         }},
        {"Air_Bands",
         [] {
             return AirGradient({0.85, 0.72, 0.55}, {0.55, 0.45, 0.4}, 0.8);
         }},
        {"Clouds", Clouds},
        {"World/Terrain/Rock_Round", [] { return Rock(5, 1.0, 11u); }},
        {"World/Terrain/Rock_Sharp", [] { return Rock(4, 0.3, 12u); }},
        {"World/Flames/Flame_Strip", FlameStrip},
        {"World/Flames/Reentry_Strip", ReentryStrip},
        {"World/Particles/Dust_Dot", DustDot},
        {"World/Flag/Flag", Flag},
        {"World/Buildings/Assembly_Building", AssemblyBuilding},
        {"World/Buildings/Launch_Pad", LaunchPad},
        {"Map/Disc", [] { return MapDisc(1.0, 0.0); }},
        {"Map/SOI", [] { return MapDisc(0.6, 0.03); }},
        {"Map/Dash", MapDash},
        {"Map/Target", MapTarget},
        {"World/Astronaut/Astronaut", Astronaut},
        {"World/Astronaut/Thruster_Flame", ThrusterFlame},
        {"Home/Stars", HomeStars},
    };
    makers.merge(texgen::IconRecipes());
    makers.merge(texgen::PartTextureRecipes());
    makers.merge(texgen::BuildTextureRecipes());
    makers.merge(texgen::TestPackTextureRecipes());
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    for (int i = 2; i < argc; ++i) {
        const auto maker = makers.find(argv[i]);
        if (maker == makers.end()) {
            std::fprintf(stderr, "texgen: no recipe for a texture named '%s'\n", argv[i]);
            return 1;
        }
        const std::vector<std::uint8_t> bytes = Png(maker->second());
        if (bytes.empty()) {
            std::fprintf(stderr, "texgen: can't encode %s\n", argv[i]);
            return 1;
        }
        const std::filesystem::path path = folder / (maker->first + ".png");
        // The folder itself, or the one a name like "Icons/Buttons/save" holds.
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) {
            std::fprintf(stderr, "texgen: can't make %s: %s\n", path.parent_path().string().c_str(),
                         error.message().c_str());
            return 1;
        }
        // Written beside the target and renamed, so a stopped build never leaves half a texture.
        const std::filesystem::path temporary = path.string() + ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
            if (!out) {
                std::fprintf(stderr, "texgen: can't write %s\n", temporary.string().c_str());
                return 1;
            }
        }
        std::filesystem::rename(temporary, path, error);
        if (error) {
            std::fprintf(stderr, "texgen: can't write %s: %s\n", path.string().c_str(),
                         error.message().c_str());
            return 1;
        }
    }
    return 0;
}
