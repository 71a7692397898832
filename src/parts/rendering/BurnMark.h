#pragma once
#include "src/foundation/util/Line2.h"

#include "engine/core/Behaviour.h"

#include <optional>
#include <string>
#include <vector>

namespace Tavo {

// Re-entry scorch marks of a part. Holds and saves the burn; drawing it comes with the part shaders, so
// for now preparing and drawing do nothing.
class BurnMark : public engine::Behaviour {
public:
    // One burn, in the part's burn frame (its local frame turned so the flow runs along +y).
    struct Burn {
        float angle = 0.0f;  // degrees, flow direction in the part's local frame
        float intensity = 0.0f;
        float x = 0.0f;
        std::vector<Line2> topSurfaces;     // outline facing the flow
        std::vector<Line2> bottomSurfaces;  // outline facing away from it
    };

    // The saved form of a burn; surfaces as text, four coordinates in hundredths per segment, each
    // followed by a comma.
    struct BurnSave {
        float angle = 0.0f;
        float intensity = 0.0f;
        float x = 0.0f;
        std::string top;
        std::string bottom;

        BurnSave() = default;
        explicit BurnSave(const Burn& burn);
        // Throws std::invalid_argument on a piece that is not a number.
        Burn ToBurn() const;

        static std::string SurfacesToText(const std::vector<Line2>& surfaces);
        static std::vector<Line2> SurfacesFromText(const std::string& text);
    };

    std::optional<Burn> burn;

    void Initialize() {}
    void ApplyEverything() {}
};

}  // namespace Tavo
