/*
 * Places a transfer gauge over its tank on screen and fills in its bar and percent text. The
 * caller has to repeat the call for the gauge to follow a moving part or camera.
 */
#include "src/world/scene/hud/TransferGauge.h"

#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"
#include "src/parts/Part.h"
#include "src/parts/Units.h"
#include "src/parts/modules/ResourceModule.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tavo::World {

void TransferGauge::DrawFuelPercent(const RocketResources::Transfer& transfer) {
    const Cameras::CameraManager* camera = Cameras::ActiveCameraManager::Camera();
    // If any of these is missing the gauge keeps its last place, while the bar and text below are
    // still updated.
    if (holder && transfer.part && camera && camera->camera) {
        const engine::Vector2 local = transfer.part->centerOfMass.Value();
        const engine::Vector3 world = transfer.part->transform()->TransformPoint({local.x, local.y, 0.0f});
        const engine::Vector3 screen = camera->camera->WorldToScreenPoint(world);
        holder->Sync();  // a fresh copy would otherwise take its stored place over this one
        holder->transform()->SetPosition({screen.x, screen.y, 0.0f});
    }
    // A transfer without a group reads as empty. The same value feeds both bar and text.
    const double percent = transfer.group ? transfer.group->resourcePercent.Value() : 0.0;
    if (resourceBar) resourceBar->SetFillAmount(static_cast<float>(percent));
    if (percentText) percentText->SetText(Units::FormatPercent(percent));
}

}  // namespace Tavo::World
