#include "TestPackTextures.h"

#include <cmath>

namespace texgen {

namespace {

Image Fill(int width, int height, Rgb colour, double alpha = 1.0) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.Set(x, y, colour, alpha);
    return image;
}

// A disc of `colour` on a clear square, for the mods window's icons.
Image Disc(int size, Rgb colour) {
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double r = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) / (size / 2.0);
            image.Set(x, y, colour, r <= 0.9 ? 1.0 : 0.0);
        }
    return image;
}

}  // namespace

std::map<std::string, std::function<Image()>> TestPackTextureRecipes() {
    const std::string folder = "Test Packs/";
    return {
        // The current-layout pack: orange paint, a relief lit from the left, a soft shadow and a blue icon.
        {folder + "Pack_Paint",
         [] {
             return Fill(64, 64, {1.0, 0.5, 0.0});
         }},
        {folder + "Pack_Relief",
         [] {
             Image image(64, 64);
             for (int y = 0; y < 64; ++y)
                 for (int x = 0; x < 64; ++x) {
                     const double level = 0.75 - 0.4 * (x + 0.5) / 64.0;
                     image.Set(x, y, {level, level, level});
                 }
             return image;
         }},
        {folder + "Pack_Shadow",
         [] {
             return Fill(64, 64, {0.0, 0.0, 0.0}, 0.25);
         }},
        {folder + "Pack_Icon",
         [] {
             return Disc(64, {0.1, 0.3, 0.9});
         }},
        // The older-layout pack: green paint and a yellow icon.
        {folder + "Old_Paint",
         [] {
             return Fill(64, 64, {0.1, 0.7, 0.2});
         }},
        {folder + "Old_Icon",
         [] {
             return Disc(64, {0.95, 0.85, 0.1});
         }},
    };
}

}  // namespace texgen
