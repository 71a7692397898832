/*
 * Places, shows and mirrors a separator's panel and arrow. Initialization ties the placement to
 * the height and the visibility to the mesh's texture event, then mirrors the panel once; later
 * mirroring depends on outside calls. A missing panel, arrow or mesh is skipped, so a separator
 * may have just some of them.
 */
#include "src/parts/modules/SeparatorPanel.h"

#include "src/app/services/GameManager.h"
#include "src/parts/Part.h"
#include "src/parts/geometry/TransformUtility.h"
#include "src/parts/rendering/PipeMesh.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Tavo {

namespace {

// Heights up to this put the arrow at the separator's base.
constexpr float kMinRaisedHeight = 0.7f;   // m
constexpr float kPanelAboveArrow = 0.25f;  // m
constexpr float kRightAngle = 90.0f;       // degrees

}  // namespace

void SeparatorPanel::Initialize() {
    height.OnChange() += engine::Handler<>::Bind(this, &SeparatorPanel::UpdatePanelPosition);
    if (PipeMesh* mesh = pipeMesh.Get())
        mesh->onSetColorTexture += engine::Handler<>::Bind(this, &SeparatorPanel::UpdatePanelVisibility);
    FlipToLight();
}

void SeparatorPanel::UpdatePanelPosition() {
    const float value = height.Value();
    // The limit itself counts as low: at height 0.7 the arrow sits at 0 and the panel at 0.25,
    // while at height 1 they sit at 1 and 1.25.
    const float h = value > kMinRaisedHeight ? value : 0.0f;
    if (engine::Transform* p = panel.Get()) p->SetLocalPosition({0.0f, h + kPanelAboveArrow, 0.0f});
    if (engine::Transform* a = arrow.Get()) a->SetLocalPosition({0.0f, h, 0.0f});
}

void SeparatorPanel::UpdatePanelVisibility() {
    const PipeMesh* mesh = pipeMesh.Get();
    if (!mesh) return;
    // This compares pointers, so a different texture object with the same content still hides
    // both.
    const bool plain = mesh->textures.texture.colorTexture == defaultTexture;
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
    // The angles are measured in the part's frame where there is one, so a turn of the whole part
    // can change which way the panel is mirrored.
    const engine::Transform& frame = part ? *part->transform() : *transform();
    // An axis is mirrored when its light side would face away. In an unturned frame the default
    // light (-1, 1) is 45 degrees from both left and up, which gives scales of -1 and 1; at
    // exactly 90 degrees neither axis is mirrored.
    const float xScale =
        TransformUtility::AngleToLight(frame, engine::Vector2::Left(), light) < kRightAngle ? -1.0f : 1.0f;
    const float yScale =
        TransformUtility::AngleToLight(frame, engine::Vector2::Up(), light) > kRightAngle ? -1.0f : 1.0f;
    target->SetLocalScale({xScale, yScale, 0.0f});
}

}  // namespace Tavo
