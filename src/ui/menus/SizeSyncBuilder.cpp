/*
 * Adds a size-sync component to a dialog and publishes it through a shared holder that other
 * builders can be given before anything is built.
 */
#include "src/ui/menus/SizeSyncBuilder.h"

#include "src/ui/layout/SizeSyncElement.h"

#include "engine/core/SceneObject.h"

namespace Tavo {

std::shared_ptr<SizeSyncBuilder> SizeSyncBuilder::Create(std::shared_ptr<SyncerHolder>& holder) {
    auto builder = std::make_shared<SizeSyncBuilder>();
    holder = builder->holder;
    return builder;
}

std::shared_ptr<SizeSyncBuilder> SizeSyncBuilder::SetHorizontalSync(SizeSyncMode mode) {
    horizontal = mode;
    return shared_from_this();
}

void SizeSyncBuilder::Build(engine::SceneObject* parent) {
    if (!parent) return;
    auto* sync = parent->AddComponent<SizeSyncElement>();
    sync->horizontalSync = horizontal;
    sync->verticalSync = vertical;
    // An axis left at NoSizeChange isn't applied: with only SetHorizontalSync called, X can be
    // applied and Y stays off.
    sync->applySizeX = horizontal != SizeSyncMode::NoSizeChange;
    sync->applySizeY = vertical != SizeSyncMode::NoSizeChange;
    holder->element = sync;
}

}  // namespace Tavo
