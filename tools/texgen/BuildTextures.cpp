#include "BuildTextures.h"

namespace texgen {

namespace {

// One world unit of grid, `size` pixels square (few, so the build camera never shrinks it into moiré): a fill
// with a line every `cellsPerUnit`-th of it, the lines of whole units brighter.
Image GridTile(int size, int cellsPerUnit, Rgb fill, Rgb halfLine, Rgb unitLine) {
    Image image(size, size);
    const int cell = size / cellsPerUnit;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Lines along the tile's left and bottom edges, so tiles repeat without doubled lines.
            const int row = size - 1 - y;
            const bool unit = x == 0 || row == 0;
            const bool half = x % cell == 0 || row % cell == 0;
            image.Set(x, y, unit ? unitLine : half ? halfLine : fill);
        }
    return image;
}

Image Solid(int width, int height, Rgb colour, double alpha) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.Set(x, y, colour, alpha);
    return image;
}

}  // namespace

std::map<std::string, std::function<Image()>> BuildTextureRecipes() {
    return {
        {"Build/Build_Grid",
         [] {
             return GridTile(16, 2, {0.16, 0.27, 0.42}, {0.24, 0.36, 0.52}, {0.32, 0.45, 0.62});
         }},
        {"Build/Build_Grid_New",
         [] {
             return GridTile(16, 4, {0.18, 0.2, 0.26}, {0.24, 0.27, 0.34}, {0.36, 0.4, 0.48});
         }},
        // A tenth of a unit wide and one tall; the build area stretches it to its height.
        {"Build/Center_Marker",
         [] {
             return Solid(8, 80, {0.95, 0.75, 0.3}, 1.0);
         }},
        {"Build/Build_Border",
         [] {
             return Solid(4, 4, {0.05, 0.08, 0.14}, 1.0);
         }},
    };
}

}  // namespace texgen
