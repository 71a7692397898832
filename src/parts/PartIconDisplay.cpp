/*
 * Fills a label and an image from a list of part variants once, when the component starts. The
 * label takes the first variant's name, while the icon is rendered from the whole list. Label,
 * renderer and image may each be absent: the name is set before the icon is attempted, so it
 * appears even when no icon can be made.
 */
#include "src/parts/PartIconDisplay.h"

#include "src/foundation/util/NumberText.h"
#include "src/parts/Part.h"
#include "src/parts/Variant.h"
#include "src/parts/rendering/PartIconRenderer.h"
#include "src/translations/TranslationField.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace Tavo {

namespace {
constexpr int kIconResolution = 240;
constexpr float kDefaultAspectRatio = 1.5f;
}  // namespace

std::string PartIconDisplay::GetName() const {
    if (partVariants.empty() || !partVariants.front().part) return {};
    const VariantRef& first = partVariants.front();
    const TranslationField* field = first.part->GetDisplayName();
    std::string name = field ? field->ToText() : std::string();
    // A negative variant index means there is no variant to read changes from, so the plain name
    // stays.
    if (name == "Fuel Tank" && first.variantIndex_A >= 0) {
        // The size of a tank is its first two changes, width by height.
        const std::vector<VariantVariable>& changes = first.GetVariant().changes;
        // With first values 2 and 4 the name becomes "Fuel Tank 2x4"; with fewer than two changes
        // no size is added.
        if (changes.size() >= 2)
            name += " " + NumberText::Shortest(changes[0].numberValue) + "x" +
                    NumberText::Shortest(changes[1].numberValue);
    }
    return name;
}

void PartIconDisplay::OnStart() {
    if (TextAdapter* label = partName.Get()) label->SetText(GetName());
    const float aspectRatio = customAspectRatio ? maxAspectRatio : kDefaultAspectRatio;
    PartIconRenderer* renderer = PartIconRenderer::main.Get();
    engine::RawImage* image = partIcon.Get();
    if (!renderer || !image) return;
    std::shared_ptr<engine::Texture> icon =
        renderer->CreatePartIcon_TechTree(partVariants, kIconResolution, center, aspectRatio);
    if (!icon) return;
    image->SetTexture(icon);
    // The size follows the texture actually returned, at half its pixels: 240 by 160 gives 120 by
    // 80, which keeps the icon's proportions.
    if (auto* rect = image->sceneObject()->GetComponent<engine::RectTransform>())
        rect->SetSizeDelta({icon->width() * 0.5f, icon->height() * 0.5f});
}

}  // namespace Tavo
