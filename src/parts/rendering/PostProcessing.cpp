/*
 * Spreads one ambient key over everything that shows it: the camera's grading pass, the star
 * field, the re-entry flames and the part materials. OnCreate makes the grading material, OnEnable
 * hangs it on the camera and OnDisable takes it off again. SetAmbient only writes values into
 * materials, so a key set while the pass is off is already in place when it is enabled.
 * SetSpaceCenterAmbient takes the same path with a fixed key.
 */
#include "src/parts/rendering/PostProcessing.h"

#include "src/app/Base.h"
#include "src/app/services/GameManager.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/rendering/RenderSortingManager.h"
#include "src/world/CameraStarfield.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/materials/Material.h"
#include "engine/render/materials/Shader.h"

#include <algorithm>

namespace Tavo {

namespace {

// Positions go out as clip coordinates with no camera matrix, so the mesh must already span -1 to
// 1. The texture coordinate is divided by its third component, which therefore must not be zero.
constexpr const char* kGradingVertex = R"(
in vec3 a_position;
in vec3 a_uv0;
out vec2 v_uv;
void main() {
    v_uv = a_uv0.xy / a_uv0.z;
    gl_Position = vec4(a_position, 1.0);
}
)";

// The hue turns about the grey axis, so greys stay grey and brightness barely moves.
constexpr const char* kGradingFragment = R"(
uniform sampler2D _MainTex;
uniform float _Hue;
uniform float _Saturation;
uniform float _Contrast;
uniform vec4 _Multiplier;
in vec2 v_uv;
out vec4 fragColor;
void main() {
    vec4 source = texture(_MainTex, v_uv);
    vec3 c = source.rgb * _Multiplier.rgb;
    float angle = radians(_Hue);
    vec3 k = vec3(0.57735027);
    float cosA = cos(angle);
    c = c * cosA + cross(k, c) * sin(angle) + k * dot(k, c) * (1.0 - cosA);
    float luminance = dot(c, vec3(0.3, 0.59, 0.11));
    c = mix(vec3(luminance), c, _Saturation);
    c = (c - 0.5) * _Contrast + 0.5;
    fragColor = vec4(clamp(c, 0.0, 1.0), source.a);
}
)";

}  // namespace

// The names must match the shader uniforms letter for letter. The first four belong to the grading
// shader above; _Intensity and _AmbientLight are set on part materials instead.
const int PostProcessing::hueId = engine::Shader::PropertyToID("_Hue");
const int PostProcessing::saturationId = engine::Shader::PropertyToID("_Saturation");
const int PostProcessing::contrastId = engine::Shader::PropertyToID("_Contrast");
const int PostProcessing::multiplierId = engine::Shader::PropertyToID("_Multiplier");
const int PostProcessing::intensityId = engine::Shader::PropertyToID("_Intensity");
const int PostProcessing::ambientLightId = engine::Shader::PropertyToID("_AmbientLight");

std::shared_ptr<engine::Shader> PostProcessing::ColorGradingShader() {
    constexpr const char* kName = "Kestrel/ColorGrading";
    // A shader already registered under this name is reused, so several cameras share one shader
    // while each component keeps its own material.
    if (std::shared_ptr<engine::Shader> existing = engine::Shader::Find(kName)) return existing;
    using engine::ShaderPropertyType;
    engine::Shader::Definition d;
    d.name = kName;
    d.vertexSource = kGradingVertex;
    d.fragmentSource = kGradingFragment;
    d.blend = engine::BlendMode::Off;  // the picture is replaced, alpha included
    d.depthTest = false;
    d.depthWrite = false;
    // The defaults are neutral: hue 0 turns nothing, and saturation, contrast and multiplier of 1
    // give back the source colour.
    d.properties = {{"_MainTex", ShaderPropertyType::Texture, {}},
                    {"_Hue", ShaderPropertyType::Float, {0, 0, 0, 0}},
                    {"_Saturation", ShaderPropertyType::Float, {1, 0, 0, 0}},
                    {"_Contrast", ShaderPropertyType::Float, {1, 0, 0, 0}},
                    {"_Multiplier", ShaderPropertyType::Vector, {1, 1, 1, 1}}};
    return engine::Shader::Create(std::move(d));
}

// Scales the tint until its weighted brightness is 1, using the same weights as the fragment
// shader. For (1, 0.5, 0.5) the luminance is 0.3 + 0.295 + 0.055 = 0.65, giving about (1.54, 0.77,
// 0.77). An even grey such as (0.5, 0.5, 0.5) becomes (1, 1, 1) and so tints nothing. The negated
// comparison also sends NaN to plain white.
engine::Vector4 PostProcessing::Multiplier(float red, float green, float blue) {
    const float luminance = 0.3f * red + 0.59f * green + 0.11f * blue;
    // A black (or negative) tint has no brightness to keep; dividing by it would blank or invert the view.
    if (!(luminance > 0.0f)) return {1, 1, 1, 1};
    return {red / luminance, green / luminance, blue / luminance, 1};
}

void PostProcessing::OnCreate() {
    postProcessingMaterial = engine::Material::Create(ColorGradingShader());
    postProcessingMaterial->SetName("Color grading");
}

void PostProcessing::OnEnable() {
    if (auto* camera = GetComponent<engine::Camera>()) camera->SetImageEffect(postProcessingMaterial);
}

void PostProcessing::OnDisable() {
    auto* camera = GetComponent<engine::Camera>();
    // Removes the effect only while it is still this component's, so one that something else has
    // set since stays on the camera.
    if (camera && camera->imageEffect() == postProcessingMaterial) camera->SetImageEffect(nullptr);
}

void PostProcessing::SetSpaceCenterAmbient() {
    PostProcessingModule::Key key;
    key.height = 0.0f;
    key.shadowIntensity = 1.4f;
    key.starIntensity = 0.0f;
    key.hueShift = 0.0f;
    key.saturation = 1.0f;
    key.contrast = 1.15f;
    key.red = key.green = key.blue = 1.0f;
    SetAmbient(key, 1.0f);
}

void PostProcessing::SetAmbient(const PostProcessingModule::Key& key, float starLimit) {
    if (postProcessingMaterial) {
        postProcessingMaterial->SetFloat(hueId, key.hueShift);
        postProcessingMaterial->SetFloat(saturationId, key.saturation);
        postProcessingMaterial->SetFloat(contrastId, key.contrast);
        postProcessingMaterial->SetVector(multiplierId, Multiplier(key.red, key.green, key.blue));
    }

    // The lower value wins: intensity 0.8 under a limit of 0.5 gives 0.5. Without a game manager
    // the stars are left as they are.
    if (GameManager::main) SetStars(std::min(key.starIntensity, starLimit));

    // The flames' hue turns against the view's at 0.7 of the angle: a shift of 20 gives -14.
    for (const std::shared_ptr<engine::Material>& material : reentryMaterials)
        if (material) material->SetFloat(hueId, key.hueShift * -0.7f);

    RenderSortingManager* sorting = RenderSortingManager::main.Get();
    if (!sorting) return;
    const float intensity = key.shadowIntensity * 1.1f;
    // The cached copies are materials of their own, so a value set on a base does not reach them;
    // each one has to be written here.
    for (const auto& [source, material] : sorting->partMaterialCache()) {
        material->SetFloat(intensityId, intensity);
        material->SetFloat(ambientLightId, 0.25f);
    }
    // The bases are written too, because RenderSortingManager copies them when a queue is first
    // asked for, which can happen after this call.
    if (PartsLoader* loader = Base::partsLoader.Get()) {
        if (loader->partMaterial) loader->partMaterial->SetFloat(intensityId, intensity);
        if (loader->partModelMaterialTexture)
            loader->partModelMaterialTexture->SetFloat(ambientLightId, 0.25f);
        if (loader->partModelMaterialNormals)
            loader->partModelMaterialNormals->SetFloat(ambientLightId, 0.25f);
    }
}

void PostProcessing::SetStars(float alpha) {
    Cameras::CameraStarfield* field = stars.Get();
    if (!field) return;
    // The swap happens once, so a sprite added to the field afterwards keeps its own material and
    // does not fade with the others.
    if (!starsMaterial) {
        starsMaterial = std::make_shared<engine::Material>(*engine::Material::defaultMaterial());
        starsMaterial->SetName("Stars");
        for (auto* sprite : field->GetComponentsInChildren<engine::SpriteRenderer>(true))
            sprite->SetSharedMaterial(starsMaterial);
    }
    starsMaterial->SetColor({1, 1, 1, alpha});
    // At zero or below the whole field is switched off rather than drawn fully transparent; a
    // later positive alpha switches it on again.
    field->sceneObject()->SetActive(alpha > 0.0f);
}

}  // namespace Tavo
