#include "src/world/FixedWorldPosition.h"

#include "src/world/WorldView.h"

#include "engine/core/Handler.h"
#include "engine/core/Transform.h"

namespace Tavo {

void FixedWorldPosition::OnStart() {
    if (!WorldView::main) return;
    const engine::Vector3 local = transform()->position();
    position = WorldView::ToGlobalPosition({local.x, local.y});
    WorldView::main->positionOffset.OnChange() += engine::Handler<>::Bind(this, &FixedWorldPosition::Place);
}

void FixedWorldPosition::OnDestroy() {
    if (WorldView::main)
        WorldView::main->positionOffset.OnChange() -=
            engine::Handler<>::Bind(this, &FixedWorldPosition::Place);
}

void FixedWorldPosition::Place() {
    const engine::Vector2 local = WorldView::ToLocalPosition(position);
    transform()->SetPosition({local.x, local.y, 0.0f});
}

}  // namespace Tavo
