#include "PartTextures.h"

#include <algorithm>
#include <cmath>

namespace texgen {

namespace {

constexpr double kPi = 3.14159265358979;

// u across the width (0 left), v up the height (0 bottom), both at pixel centres.
using Painter = std::function<void(double u, double v, Rgb& colour, double& alpha)>;

Image Paint(int width, int height, const Painter& painter) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = (x + 0.5) / width;
            const double v = 1.0 - (y + 0.5) / height;
            Rgb colour{1.0, 1.0, 1.0};
            double alpha = 1.0;
            painter(u, v, colour, alpha);
            image.Set(x, y, colour, alpha);
        }
    return image;
}

Rgb Grey(double level) {
    return {level, level, level};
}

// 1 inside a band of rows (soft by a pixel's worth of `soft`), 0 outside.
double Band(double v, double from, double to, double soft = 0.01) {
    return std::clamp((v - from) / soft, 0.0, 1.0) * std::clamp((to - v) / soft, 0.0, 1.0);
}

// Light falling from the left onto a round body: bright left of centre, dark at the right edge.
double Roundness(double u) {
    return 0.5 + 0.35 * std::cos((u - 0.35) * kPi * 1.1);
}

// Darkening towards both edges of a round body.
double EdgeShade(double u, double strength) {
    const double edge = std::abs(u - 0.5) * 2.0;
    return strength * std::pow(edge, 3.0);
}

}  // namespace

std::map<std::string, std::function<Image()>> PartTextureRecipes() {
    const std::string color = "Part Textures/Color/";
    const std::string shape = "Part Textures/Shape/";
    const std::string shadow = "Part Textures/Shadow/";
    const std::string flat = "Part Textures/Flat/";
    return {
        // Plain paint with a faint seam in the first and last rows.
        {color + "Paint_White",
         [] {
             return Paint(64, 128, [](double, double v, Rgb& c, double&) {
                 c = Grey(0.96 - 0.12 * (Band(v, 0.0, 0.03) + Band(v, 0.97, 1.0)));
             });
         }},
        // Grey bands in the bottom and top eighths (the borders), one dark stripe per tile between.
        {color + "Paint_Stripes",
         [] {
             return Paint(64, 128, [](double, double v, Rgb& c, double&) {
                 const double border = Band(v, 0.0, 0.125) + Band(v, 0.875, 1.0);
                 const double stripe = Band(v, 0.4, 0.6, 0.02);
                 c = Grey(0.95 - 0.3 * border - 0.75 * stripe);
             });
         }},
        // Borders as above around a round emblem in the middle.
        {color + "Paint_Logo",
         [] {
             return Paint(128, 128, [](double u, double v, Rgb& c, double&) {
                 const double border = Band(v, 0.0, 0.1) + Band(v, 0.9, 1.0);
                 const double r = std::hypot(u - 0.5, (v - 0.5) * 0.8) / 0.3;
                 const double ring = std::clamp((1.0 - r) * 20.0, 0.0, 1.0);
                 const double star =
                     std::abs(std::sin(std::atan2(v - 0.5, u - 0.5) * 2.5)) < 0.35 ? 1.0 : 0.0;
                 const Rgb emblem = r < 0.6 && star > 0.0 ? Rgb{0.95, 0.95, 0.95} : Rgb{0.2, 0.3, 0.7};
                 const Rgb base = Grey(0.95 - 0.3 * border);
                 c = {base.r + (emblem.r - base.r) * ring, base.g + (emblem.g - base.g) * ring,
                      base.b + (emblem.b - base.b) * ring};
             });
         }},
        // Checks in two sizes, for narrow and for wide cones.
        {color + "Paint_Checker_Small",
         [] {
             return Paint(64, 64, [](double u, double v, Rgb& c, double&) {
                 const bool dark = (static_cast<int>(u * 4) + static_cast<int>(v * 4)) % 2 == 1;
                 c = Grey(dark ? 0.25 : 0.95);
             });
         }},
        {color + "Paint_Checker_Large",
         [] {
             return Paint(128, 128, [](double u, double v, Rgb& c, double&) {
                 const bool dark = (static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2 == 1;
                 c = Grey(dark ? 0.25 : 0.95);
             });
         }},
        // Panel seams and rivets that repeat along a fuselage.
        {color + "Paint_Panels",
         [] {
             return Paint(64, 64, [](double u, double v, Rgb& c, double&) {
                 const double seam = Band(v, 0.0, 0.04) + Band(u, 0.48, 0.52);
                 const double rivet =
                     std::hypot(std::fmod(u * 8.0, 1.0) - 0.5, (v - 0.12) * 8.0) < 0.2 ? 1.0 : 0.0;
                 c = Grey(0.92 - 0.35 * std::min(1.0, seam) - 0.2 * rivet);
             });
         }},
        // Bare metal of a nozzle: brushed streaks along the height.
        {color + "Metal_Nozzle",
         [] {
             return Paint(64, 128, [](double u, double, Rgb& c, double&) {
                 const double streak = 0.04 * std::sin(u * 97.0) + 0.03 * std::sin(u * 41.0 + 1.0);
                 c = {0.62 + streak, 0.6 + streak, 0.58 + streak};
             });
         }},
        // A dark collar with a rivet row, the upper stretch of a stacked engine paint.
        {color + "Paint_Collar",
         [] {
             return Paint(64, 32, [](double u, double v, Rgb& c, double&) {
                 const double rivet =
                     std::hypot(std::fmod(u * 8.0, 1.0) - 0.5, (v - 0.5) * 2.0) < 0.18 ? 1.0 : 0.0;
                 c = Grey(0.3 + 0.35 * rivet + 0.1 * Band(v, 0.85, 1.0));
             });
         }},
        // A truss: rails at the sides, a cross in every tile, end plates as borders.
        {color + "Paint_Frame",
         [] {
             return Paint(64, 64, [](double u, double v, Rgb& c, double& a) {
                 const double plate = Band(v, 0.0, 0.125) + Band(v, 0.875, 1.0);
                 const double rails = Band(u, 0.0, 0.12) + Band(u, 0.88, 1.0);
                 const double t = (v - 0.125) / 0.75;
                 const double cross = std::min(std::abs(u - t), std::abs(u - (1.0 - t))) < 0.06 ? 1.0 : 0.0;
                 const double solid = std::min(1.0, plate + rails + cross);
                 c = Grey(0.85);
                 a = solid;
             });
         }},
        {shape + "Relief_Smooth",
         [] { return Paint(64, 64, [](double u, double, Rgb& c, double&) { c = Grey(Roundness(u)); }); }},
        {shape + "Relief_Ribbed",
         [] {
             return Paint(64, 64, [](double u, double v, Rgb& c, double&) {
                 c = Grey(Roundness(u) + 0.12 * std::sin(v * 2.0 * kPi * 4.0));
             });
         }},
        // Steeper light for cones and nozzles.
        {shape + "Relief_Conical",
         [] {
             return Paint(64, 64, [](double u, double v, Rgb& c, double&) {
                 c = Grey(0.45 + 0.45 * std::cos((u - 0.3) * kPi) - 0.05 * v);
             });
         }},
        {shadow + "Shadow_Soft",
         [] {
             return Paint(64, 64, [](double u, double, Rgb& c, double& a) {
                 c = Grey(0.0);
                 a = EdgeShade(u, 0.5);
             });
         }},
        {shadow + "Shadow_Ribbed",
         [] {
             return Paint(64, 64, [](double u, double v, Rgb& c, double& a) {
                 c = Grey(0.0);
                 a = EdgeShade(u, 0.5) + 0.15 * std::max(0.0, std::sin(v * 2.0 * kPi * 4.0));
             });
         }},
        {shadow + "Shadow_Conical",
         [] {
             return Paint(64, 64, [](double u, double, Rgb& c, double& a) {
                 c = Grey(0.0);
                 a = EdgeShade(u, 0.7);
             });
         }},
        // Flat parts: a plate with a bevelled rim, and a solar panel's cells.
        {flat + "Flat_Plate_Color",
         [] {
             return Paint(64, 64, [](double u, double v, Rgb& c, double&) {
                 const double rim = std::min(std::min(u, 1.0 - u), std::min(v, 1.0 - v)) < 0.06 ? 1.0 : 0.0;
                 c = Grey(0.9 - 0.2 * rim);
             });
         }},
        {flat + "Flat_Solar_Color",
         [] {
             return Paint(64, 64, [](double u, double v, Rgb& c, double&) {
                 const bool line = std::fmod(u * 4.0, 1.0) < 0.06 || std::fmod(v * 4.0, 1.0) < 0.06;
                 c = line ? Rgb{0.75, 0.75, 0.8} : Rgb{0.12, 0.18, 0.42};
             });
         }},
        {flat + "Flat_Plate_Shape",
         [] {
             return Paint(64, 64, [](double u, double v, Rgb& c, double&) { c = Grey(0.5 + 0.2 * (v - u)); });
         }},
        {flat + "Flat_Plate_Shadow",
         [] {
             return Paint(64, 64, [](double u, double v, Rgb& c, double& a) {
                 c = Grey(0.0);
                 a = 0.3 * std::max(0.0, u + (1.0 - v) - 1.4);
             });
         }},
    };
}

}  // namespace texgen
