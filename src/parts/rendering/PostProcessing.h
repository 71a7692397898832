#pragma once
#include "src/world_base/PostProcessingModule.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector4.h"

#include <memory>
#include <vector>

namespace engine {
class Material;
class Shader;
}  // namespace engine

namespace Tavo {

namespace Cameras {
class CameraStarfield;
}

// A camera's colour grading by where the view is: a planet's key gives hue, saturation, contrast and
// tint to the camera's full-screen pass, the visibility of the stars, the hue of the re-entry flames
// and the strength of part shadows. The pass runs while this component is enabled.
class PostProcessing : public engine::Behaviour {
public:
    static const int hueId;
    static const int saturationId;
    static const int contrastId;
    static const int multiplierId;
    static const int intensityId;
    static const int ambientLightId;

    std::shared_ptr<engine::Material> postProcessingMaterial;  // made with the component
    // The stars' own material, made on first use and given to every sprite of the field; the shared
    // default would fade every sprite with the stars.
    std::shared_ptr<engine::Material> starsMaterial;
    engine::Ref<Cameras::CameraStarfield> stars;  // shown only while stars are visible
    std::vector<std::shared_ptr<engine::Material>> reentryMaterials;

    // Applies the key; `starLimit` caps the stars (0 hides them).
    void SetAmbient(const PostProcessingModule::Key& key, float starLimit);
    // The space centre's look, in the build scene and the hub: ground level, deep shadows, no stars.
    void SetSpaceCenterAmbient();

    // The tint that changes colour but not brightness; plain white when the tint has no brightness.
    static engine::Vector4 Multiplier(float red, float green, float blue);
    // "Kestrel/ColorGrading": "_MainTex" tinted by "_Multiplier", its hue turned by "_Hue" degrees, its
    // saturation scaled about luminance by "_Saturation" and its contrast about mid-grey by "_Contrast".
    static std::shared_ptr<engine::Shader> ColorGradingShader();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetStars(float alpha);
};

}  // namespace Tavo
