#pragma once
#include "engine/core/Ref.h"

namespace Tavo {

class SizeSyncElement;

// Shared between a size-sync builder and the builders joining it: receives the synchroniser once built.
struct SyncerHolder {
    engine::Ref<SizeSyncElement> element;
};

}  // namespace Tavo
