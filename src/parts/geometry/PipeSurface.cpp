/*
 * Turns the chosen sides of a pipe's outline into open surface chains. Initialize hooks Output to
 * the pipe module's change event, and Output reads the detailed outline, cuts it into four sides
 * in ring order and joins chosen neighbours. It relies on the outline listing the left points
 * first and then as many right ones.
 */
#include "src/parts/geometry/PipeSurface.h"

#include "engine/core/SceneObject.h"

#include <array>
#include <stdexcept>

namespace Tavo {

using engine::Vector2;

void PipeSurface::Initialize() {
    PipeData* source = pipeData.Get();
    if (!source)
        throw std::runtime_error("PipeSurface on \"" + sceneObject()->name() + "\": has no pipe module");
    source->onChange += engine::Handler<>::Bind(this, &PipeSurface::Output);
}

void PipeSurface::Output() {
    PipeData* source = pipeData.Get();
    if (!source) return;
    // The pipe may not have produced a shape yet; running it first gives this method an outline to
    // read.
    if (!source->pipe) source->Output();
    const std::vector<Vector2> noOutline;
    const std::vector<Vector2>& outline = source->polygon ? source->polygon->vertices() : noOutline;
    const std::size_t n = outline.size() / 2;
    Chains chains;
    if (n == 0) {
        SetSurfaces(std::move(chains));
        return;
    }
    const auto range = [&](std::size_t from, std::size_t to) {
        return std::vector<Vector2>(outline.begin() + static_cast<std::ptrdiff_t>(from),
                                    outline.begin() + static_cast<std::ptrdiff_t>(to));
    };
    // Around the outline: up the left side, over the top, down the right side, back along the bottom.
    const std::array<std::vector<Vector2>, 4> sides{
        range(0, n), std::vector<Vector2>{outline[n - 1], outline[n]}, range(n, 2 * n),
        std::vector<Vector2>{outline.back(), outline.front()}};
    const std::array<bool, 4> chosen{left, top, right, bottom};
    // Start at a side whose predecessor is not chosen, so a chain never begins in the middle of a run.
    std::size_t start = 0;
    while (start < 4 && chosen[(start + 3) % 4]) ++start;
    // With left and bottom chosen, start ends at 2 (right), so bottom and left are met in a row
    // and make one chain. With all four chosen the chain ends on the point it began with.
    const bool allChosen = start == 4;
    if (allChosen) start = 0;
    std::vector<Vector2> current;
    for (std::size_t step = 0; step < 4; ++step) {
        const std::size_t side = (start + step) % 4;
        if (!chosen[side]) {
            if (!current.empty())
                chains.push_back(
                    std::make_shared<const Surfaces>(std::move(current), source->transform(), false));
            // A moved-from vector has unspecified content, so it is emptied before the next chain.
            current.clear();
            continue;
        }
        const std::vector<Vector2>& points = sides[side];
        // A side begins on the point where the previous one ended, so a joined side skips its
        // first point.
        current.insert(current.end(), current.empty() ? points.begin() : points.begin() + 1, points.end());
    }
    if (!current.empty())
        chains.push_back(std::make_shared<const Surfaces>(std::move(current), source->transform(), false));
    SetSurfaces(std::move(chains));
}

}  // namespace Tavo
