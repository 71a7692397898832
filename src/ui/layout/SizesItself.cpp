/*
 * Collects the pieces under an object, has each size itself, then empties the list so that it
 * keeps no pointers to them.
 */
#include "src/ui/layout/SizesItself.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace Tavo {

void SizesItself::SizeAllNow(engine::SceneObject& built, std::vector<SizesItself*>& found) {
    built.GetComponentsInChildren(found);
    for (SizesItself* piece : found) piece->SizeNow();
    found.clear();
}

}  // namespace Tavo
