/*
 * Turns the building's planet position, and its picture's ground point, into scene positions.
 * Place does the moving and has no per-frame call: it runs on a change of location, load state or
 * view offset, or when a new ground point is given.
 */
#include "src/world/SpaceCenterBuilding.h"

#include "src/world/WorldLoader.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"

#include "engine/core/Handler.h"
#include "engine/core/Transform.h"

namespace Tavo {

void SpaceCenterBuilding::OnStart() {
    loader = GetComponent<WorldLoader>();
    if (location) location->position.OnChange() += engine::Handler<>::Bind(this, &SpaceCenterBuilding::Place);
    // Place takes no arguments, so the two bools are dropped and it asks the loader itself.
    if (loader)
        loader->onLoadedChange_After += engine::Handler<bool, bool>::Bind(this, &SpaceCenterBuilding::Place);
    if (WorldView::main)
        WorldView::main->positionOffset.OnChange() +=
            engine::Handler<>::Bind(this, &SpaceCenterBuilding::Place);
}

void SpaceCenterBuilding::OnDestroy() {
    if (WorldView::main)
        WorldView::main->positionOffset.OnChange() -=
            engine::Handler<>::Bind(this, &SpaceCenterBuilding::Place);
}

void SpaceCenterBuilding::StandPictureOn(Double2 ground) {
    pictureGround_ = ground;
    Place();
}

void SpaceCenterBuilding::Place() {
    if (location && location->planet.Value() && (!loader || loader->Loaded())) {
        const engine::Vector2 local = WorldView::ToLocalPosition(location->position.Value());
        transform()->SetPosition({local.x, local.y, 0.0f});
        if (engine::Transform* drawing = picture.Get(); drawing && pictureGround_) {
            const engine::Vector2 foot = WorldView::ToLocalPosition(*pictureGround_);
            drawing->SetPosition({foot.x, foot.y, 0.0f});
            // A ground point at 90 degrees, straight above the planet's centre, gives no turn; one
            // at 0 degrees gives -90, laying the picture's up along +x.
            drawing->SetEulerAngles({0.0f, 0.0f, static_cast<float>(pictureGround_->AngleDegrees() - 90.0)});
        }
    } else {
        transform()->SetPosition({0.0f, 0.0f, 0.0f});
    }
}

}  // namespace Tavo
