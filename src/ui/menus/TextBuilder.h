#pragma once
#include "src/ui/menus/TemplateElementBuilder.h"

#include <functional>
#include <memory>
#include <string>

namespace Tavo {

// A dialog text copied from the default text template.
class TextBuilder : public TemplateElementBuilder<TextBuilder> {
public:
    std::function<std::string()> text;

    static std::shared_ptr<TextBuilder> Create(std::function<std::string()> text);

    void SetupElement(LayoutElement* element) override;
};

}  // namespace Tavo
