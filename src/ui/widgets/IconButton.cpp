/*
 * Passes visibility, icon and text on to the parts of a button, skipping each part that is not
 * set.
 */
#include "src/ui/widgets/IconButton.h"

#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Tavo {

void IconButton::SetShow(bool show) {
    // SetActive runs only when the state really changes.
    if (button && button->sceneObject()->activeSelf() != show) button->sceneObject()->SetActive(show);
}

void IconButton::SetIcon(std::shared_ptr<const engine::Sprite> sprite) {
    if (icon) icon->SetSprite(std::move(sprite));
}

void IconButton::SetText(const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace Tavo
