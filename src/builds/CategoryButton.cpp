/*
 * Toggles the entry's selection marker, and does nothing without one.
 */
#include "src/builds/CategoryButton.h"

#include "engine/core/SceneObject.h"

namespace Tavo {

void CategoryButton::Selected(bool selected) {
    if (select) select->SetActive(selected);
}

}  // namespace Tavo
