#pragma once
#include "src/ui/menus/MenuElementBuilder.h"
#include "src/ui/menus/SyncerHolder.h"
#include "src/ui/util/SizeSyncMode.h"

#include <memory>

namespace Tavo {

// Adds a size synchroniser to the parent; builders joined to its holder must come after it in the list.
class SizeSyncBuilder : public MenuElementBuilder, public std::enable_shared_from_this<SizeSyncBuilder> {
public:
    SizeSyncMode horizontal = SizeSyncMode::NoSizeChange;
    SizeSyncMode vertical = SizeSyncMode::NoSizeChange;
    std::shared_ptr<SyncerHolder> holder = std::make_shared<SyncerHolder>();

    // `holder` receives the builder's holder, for the builders that join it.
    static std::shared_ptr<SizeSyncBuilder> Create(std::shared_ptr<SyncerHolder>& holder);
    std::shared_ptr<SizeSyncBuilder> SetHorizontalSync(SizeSyncMode mode);

    void Build(engine::SceneObject* parent) override;
};

}  // namespace Tavo
