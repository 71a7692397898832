/*
 * Builds a dialog text by copying the generator's default template and filling in its label.
 */
#include "src/ui/menus/TextBuilder.h"

#include "src/ui/menus/ElementGenerator.h"
#include "src/ui/widgets/TextAdapter.h"

namespace Tavo {

std::shared_ptr<TextBuilder> TextBuilder::Create(std::function<std::string()> text) {
    auto builder = std::make_shared<TextBuilder>();
    // Without a generator the template stays unset, and Build then adds nothing.
    if (ElementGenerator* generator = ElementGenerator::main.Get())
        builder->elementTemplate = generator->defaultText;
    builder->text = std::move(text);
    return builder;
}

void TextBuilder::SetupElement(LayoutElement* element) {
    // The text function is called at build time, so each build gets the current text.
    if (TextAdapter* label = element->sceneObject()->GetComponentInChildren<TextAdapter>(true))
        label->SetText(text ? text() : std::string());
}

}  // namespace Tavo
