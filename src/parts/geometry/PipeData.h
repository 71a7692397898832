#pragma once
#include "src/foundation/util/PipeShape.h"
#include "src/parts/geometry/AdvancedCut.h"
#include "src/parts/geometry/PolygonData.h"

#include "engine/math/Vector2.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Tavo {

// Base of the modules whose part is a pipe: a column of cross-sections that gives the outline, the
// surfaces and the drawing depth (the surface rises from the edges to the centre line).
class PipeData : public PolygonData {
public:
    static constexpr float kReduceTolerance = 0.05f;  // squared: about 0.224 off the chord

    float depthMultiplier = 1.0f;
    bool advancedCut = false;
    float cut = 0.0f;  // positive removes the left part, negative the right; 1 keeps the right half
    AdvancedCut advancedCutData;
    bool reduceResolution = true;     // physics gets an outline with the nearly straight runs merged
    std::shared_ptr<PipeShape> pipe;  // the last shape set; null until the first Output

    bool Raycast(engine::Vector2 point, float& depth) override;

    // The points without those within the tolerance (a squared distance) of the chords between the kept
    // ones; the ends always stay.
    static std::vector<engine::Vector2> ReducePoints(const std::vector<engine::Vector2>& points,
                                                     float tolerance);

    // Writes this module's cuts into the shape's points, keeps the shape and publishes its outline.
    void SetPipe(std::shared_ptr<PipeShape> shape);

protected:
    // For error messages about the module's authoring.
    virtual std::string_view TypeName() const = 0;
    // Throws std::runtime_error naming the module and its object.
    [[noreturn]] void Fail(std::string_view problem) const;
};

}  // namespace Tavo
