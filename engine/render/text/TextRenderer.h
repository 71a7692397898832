#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/text/TextAlignment.h"

#include <memory>
#include <string>

namespace engine {

class Font;
class Mesh;

// Text drawn in the world, in the object's xy plane: the alignment says which point of the text block
// sits at the object's position (MiddleCenter: its centre). One layout unit of `fontSize` is
// `characterSize` world units. Uses the shared default material unless given another.
class TextRenderer final : public Renderer {
public:
    TextRenderer();
    ~TextRenderer() override;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> font);  // null: the default font
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float size);
    Color color() const { return color_; }
    void SetColor(Color color);
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment);
    bool richText() const { return richText_; }
    void SetRichText(bool rich);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);

    // Size of the text block in world units at scale 1.
    Vector2 size() const;
    // Rebuilds the mesh now rather than when next drawn.
    void ForceMeshUpdate() const;

    Bounds bounds() const override;
    void CollectDraws(std::vector<DrawCall>& out) override;

private:
    friend class RenderFields;
    void Dirty() { dirty_ = true; }

    std::string text_;
    std::shared_ptr<Font> font_;
    float fontSize_ = 32.0f;
    float characterSize_ = 0.1f;
    Color color_ = Color::White();
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
    bool richText_ = true;
    float lineSpacing_ = 1.0f;
    mutable bool dirty_ = true;
    mutable Vector2 size_;
    mutable std::vector<int> pages_;  // the font page each sub-mesh draws from
    mutable std::shared_ptr<Font> builtWith_;
    std::shared_ptr<Mesh> mesh_;  // rebuilt in place, never replaced
};

}  // namespace engine
