#include "src/parts/modules/SeparatorPanel.h"

#include "src/app/services/GameManager.h"
#include "src/parts/Part.h"
#include "src/parts/rendering/PipeMesh.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tavo {

namespace {

// Heights up to this put the arrow at the separator's base.
constexpr float kMinRaisedHeight = 0.7f;   // m
constexpr float kPanelAboveArrow = 0.25f;  // m
constexpr float kRightAngle = 90.0f;       // degrees

// Degrees between two vectors; 0 when either has no length.
float AngleBetween(engine::Vector2 a, engine::Vector2 b) {
    const float lengths = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    if (lengths < 1e-15f) return 0.0f;
    const float cosine = std::clamp(engine::Vector2::Dot(a, b) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
}

engine::Vector2 Direction(const engine::Transform& transform, engine::Vector2 local) {
    return transform.TransformVector({local.x, local.y, 0.0f}).XY();
}

}  // namespace

void SeparatorPanel::Initialize() {
    height.OnChange() += engine::Handler<>::Bind(this, &SeparatorPanel::UpdatePanelPosition);
    if (PipeMesh* mesh = pipeMesh.Get())
        mesh->onSetColorTexture += engine::Handler<>::Bind(this, &SeparatorPanel::UpdatePanelVisibility);
    FlipToLight();
}

void SeparatorPanel::UpdatePanelPosition() {
    const float value = height.Value();
    const float h = value > kMinRaisedHeight ? value : 0.0f;
    if (engine::Transform* p = panel.Get()) p->SetLocalPosition({0.0f, h + kPanelAboveArrow, 0.0f});
    if (engine::Transform* a = arrow.Get()) a->SetLocalPosition({0.0f, h, 0.0f});
}

void SeparatorPanel::UpdatePanelVisibility() {
    const PipeMesh* mesh = pipeMesh.Get();
    if (!mesh) return;
    const bool plain = mesh->colorTexture == defaultTexture;
    if (engine::Transform* p = panel.Get()) p->sceneObject()->SetActive(plain);
    if (engine::Transform* a = arrow.Get()) a->sceneObject()->SetActive(plain);
}

void SeparatorPanel::FlipToLight() {
    engine::Transform* target = panel.Get();
    if (!target) return;
    // In flight the light keeps its direction relative to the rocket, whose parts sit under its holder.
    engine::Vector2 light(-1.0f, 1.0f);
    const engine::Transform* root = transform()->root();
    if (GameManager::main && root->childCount() > 0 &&
        root->GetChild(0)->sceneObject()->name() == "Parts Holder")
        light = root->GetChild(0)->TransformDirection({light.x, light.y, 0.0f}).XY();
    const Part* part = GetComponentInParent<Part>(true);
    const engine::Transform& frame = part ? *part->transform() : *transform();
    const float xScale =
        AngleBetween(light, Direction(frame, engine::Vector2::Left())) < kRightAngle ? -1.0f : 1.0f;
    const float yScale =
        AngleBetween(light, Direction(frame, engine::Vector2::Up())) > kRightAngle ? -1.0f : 1.0f;
    target->SetLocalScale({xScale, yScale, 0.0f});
}

}  // namespace Tavo
