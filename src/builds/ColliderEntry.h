#pragma once
#include "src/parts/geometry/ConvexPolygon.h"

#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace Tavo {

class PolygonData;

// One collider outline of an active part as the hold grid snaps against it: the module and its world
// pieces as of the last refresh.
class ColliderEntry {
public:
    explicit ColliderEntry(PolygonData* module);

    engine::Ref<PolygonData> module;
    // Null until the first refresh; replaced, never edited, so a reader may keep the old pieces.
    std::shared_ptr<const std::vector<ConvexPolygon>> convexPieces;

    // Takes the module's outline pieces into the world where the module stands now; none for a module
    // without an outline (or one already gone).
    void Refresh();
};

}  // namespace Tavo
