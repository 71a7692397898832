#pragma once
#include "src/foundation/util/Line2.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class MaterialPropertyBlock;
class MeshFilter;
class MeshRenderer;
class Texture;
class Transform;
}  // namespace engine

namespace Tavo {

// Re-entry scorch marks of a part. A burn records, in the part's own frame, where the hot flow came from
// and the rocket's front and back outline across it; from that the part's meshes get burn coordinates
// (channel 4) and a one-row profile image ("_Offset"), which the part shader darkens the flow side by,
// at "_Opacity". The burn is saved with the part.
class BurnMark : public engine::Behaviour {
public:
    // One burn, in the part's burn frame (its local frame turned so the flow runs along +y).
    struct Burn {
        float angle = 0.0f;  // degrees, flow direction in the part's local frame
        float intensity = 0.0f;
        float x = 0.0f;
        std::vector<Line2> topSurfaces;     // outline facing the flow
        std::vector<Line2> bottomSurfaces;  // outline facing away from it

        // Surfaces are never edited once made, so a copy may hold the same lists.
        Burn Copy() const { return *this; }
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
        // Throws std::invalid_argument on a piece that is not a finite number.
        Burn ToBurn() const;

        static std::string SurfacesToText(const std::vector<Line2>& surfaces);
        static std::vector<Line2> SurfacesFromText(const std::string& text);
    };

    static const int opacityId;  // "_Opacity"
    static const int offsetId;   // "_Offset"
    static constexpr int kChannel = 4;
    static constexpr int kMaxProfileWidth = 2048;  // pixels

    std::optional<Burn> burn;
    std::vector<std::pair<engine::Ref<engine::MeshRenderer>, engine::Ref<engine::MeshFilter>>> renderers;
    std::shared_ptr<engine::Texture> profileTexture;  // owned; replaced with every ApplyEverything
    float opacity = 1.0f;

    // Collects every mesh renderer below the part with its filter.
    void Initialize();
    // A new burn from world-space data: the flow direction, the rocket's parts holder, the outline facing
    // the flow and the one facing away.
    void SetBurn(engine::Vector2 flowDirection, const engine::Transform& partsHolder, float intensity,
                 std::vector<Line2> topSurfaces, std::vector<Line2> bottomSurfaces, float newOpacity);
    // Writes the burn into the meshes and the renderers' property blocks.
    void ApplyEverything();
    void SetOpacity(float value, bool force);
    // The burn's flow direction in world space, radians; 0 without a burn.
    float GetAngleRadWorld() const;
    // A mesh rebuild empties channel 4: the burn is written again at the end of the frame.
    void ReapplyAtFrameEnd() { reapply_ = true; }

    // The height at `x` of a list of surfaces: on the first segment spanning x, else on the one whose
    // middle is nearest (clamped to its ends); the lowest float for an empty list.
    static float SurfaceHeight(const std::vector<Line2>& surfaces, float x);

protected:
    void OnFrameEnd() override;
    void OnDestroy() override;

private:
    void ApplyOpacity();
    void EditBlocks(const std::function<void(engine::MaterialPropertyBlock&)>& edit);

    bool reapply_ = false;
};

}  // namespace Tavo
