/*
 * Looks up both label components once and works on what it found. Writes go to both labels, while
 * reads prefer the interface label. Every accessor runs the lookup itself, so calls made before
 * OnCreate work too.
 */
#include "src/ui/widgets/TextAdapter.h"

#include "engine/render/text/TextRenderer.h"
#include "engine/ui/TextLabel.h"

namespace Tavo {

void TextAdapter::OnCreate() {
    Lookup();
    if (renderer_) renderer_->ForceMeshUpdate();
}

void TextAdapter::Lookup() {
    if (looked_) return;
    // Set before searching, so a miss is remembered as well: a label added to the object later is
    // not picked up.
    looked_ = true;
    label_ = GetComponent<engine::TextLabel>();
    renderer_ = GetComponent<engine::TextRenderer>();
}

std::string TextAdapter::Text() {
    Lookup();
    if (label_) return label_->text();
    if (renderer_) return renderer_->text();
    return {};
}

void TextAdapter::SetText(const std::string& text) {
    Lookup();
    if (label_) label_->SetText(text);
    if (renderer_) renderer_->SetText(text);
}

engine::Color TextAdapter::GetColor() {
    Lookup();
    if (label_) return label_->color();
    if (renderer_) return renderer_->color();
    return {0, 0, 0, 0};
}

void TextAdapter::SetColor(engine::Color color) {
    Lookup();
    if (label_) label_->SetColor(color);
    if (renderer_) renderer_->SetColor(color);
}

}  // namespace Tavo
