/*
 * Draws a text block as a mesh of textured quads, rebuilt lazily. Setters store a value and mark
 * the mesh dirty; size, bounds and CollectDraws rebuild it first if it is. ForceMeshUpdate has
 * TextLayout place the glyphs, scales them to world units and groups them by font page, one
 * sub-mesh each. CollectDraws then emits a draw call per sub-mesh, pairing it with its page's
 * texture through pages_ and builtWith_.
 */
#include "engine/render/text/TextRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/text/Font.h"
#include "engine/render/materials/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/text/TextLayout.h"
#include "engine/render/Texture.h"

#include <map>

namespace engine {

TextRenderer::TextRenderer() : mesh_(Mesh::Create("Text")) {
    SetSharedMaterial(Material::defaultMaterial());
}
TextRenderer::~TextRenderer() = default;

void TextRenderer::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Dirty();
}
void TextRenderer::SetFont(std::shared_ptr<Font> font) {
    // Not compared with the current font, so setting the same one again also forces a rebuild.
    font_ = std::move(font);
    Dirty();
}
void TextRenderer::SetFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    Dirty();
}
void TextRenderer::SetCharacterSize(float size) {
    if (size == characterSize_) return;
    characterSize_ = size;
    Dirty();
}
void TextRenderer::SetColor(Color color) {
    if (color == color_) return;
    color_ = color;
    Dirty();
}
void TextRenderer::SetAlignment(TextAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    Dirty();
}
void TextRenderer::SetRichText(bool rich) {
    if (rich == richText_) return;
    richText_ = rich;
    Dirty();
}
void TextRenderer::SetLineSpacing(float spacing) {
    if (spacing == lineSpacing_) return;
    lineSpacing_ = spacing;
    Dirty();
}

// Const, yet it may rebuild: the mesh state is a mutable cache of the settings.
Vector2 TextRenderer::size() const {
    if (dirty_) ForceMeshUpdate();
    return size_;
}

void TextRenderer::ForceMeshUpdate() const {
    dirty_ = false;
    // Cleared before the early return below, so empty text or a missing font leaves nothing of the
    // old mesh to draw.
    mesh_->Clear();
    pages_.clear();
    TextSettings settings;
    settings.font = font_;
    settings.fontSize = fontSize_;
    settings.color = color_;
    settings.alignment = alignment_;
    settings.richText = richText_;
    settings.lineSpacing = lineSpacing_;
    // A box of no size at the origin: the alignment picks which point of the block lands there.
    const TextLayout layout = TextLayout::Build(text_, settings, Rect(0, 0, 0, 0));
    // The font really used, which is the default one when font_ is null. The page numbers in
    // pages_ index this font's pages.
    builtWith_ = layout.font();
    size_ = layout.size() * characterSize_;
    if (layout.quads().empty()) return;

    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    // Ordered by page, so sub-meshes follow ascending page numbers.
    std::map<int, std::vector<std::uint32_t>> byPage;
    for (const TextLayout::Quad& q : layout.quads()) {
        // Taken before the corners are added: the second quad gets base 4 and indices 4 to 7.
        const std::uint32_t base = static_cast<std::uint32_t>(vertices.size());
        const float k = characterSize_;
        // Corners run lower left, upper left, upper right, lower right. The UVs below must keep
        // the same order or glyphs come out turned or mirrored.
        vertices.insert(vertices.end(), {Vector3(q.rect.xMin() * k, q.rect.yMin() * k, 0),
                                         Vector3(q.rect.xMin() * k, q.rect.yMax() * k, 0),
                                         Vector3(q.rect.xMax() * k, q.rect.yMax() * k, 0),
                                         Vector3(q.rect.xMax() * k, q.rect.yMin() * k, 0)});
        uvs.insert(uvs.end(), {Vector2(q.uv.xMin(), q.uv.yMin()), Vector2(q.uv.xMin(), q.uv.yMax()),
                               Vector2(q.uv.xMax(), q.uv.yMax()), Vector2(q.uv.xMax(), q.uv.yMin())});
        colors.insert(colors.end(), {q.color, q.color, q.color, q.color});
        auto& indices = byPage[q.page];
        indices.insert(indices.end(), {base, base + 1, base + 2, base + 3});
    }
    mesh_->SetVertices(std::move(vertices));
    mesh_->SetUVs(0, uvs);
    mesh_->SetColors(std::move(colors));
    mesh_->SetSubMeshCount(static_cast<int>(byPage.size()));
    int subMesh = 0;
    for (auto& [page, indices] : byPage) {
        // Sub-mesh n and pages_[n] are filled in step: pages 0 and 2 become sub-meshes 0 and 1,
        // with pages_ holding {0, 2}.
        mesh_->SetIndices(std::move(indices), MeshTopology::Quads, subMesh++);
        pages_.push_back(page);
    }
}

Bounds TextRenderer::bounds() const {
    if (dirty_) ForceMeshUpdate();
    return mesh_->bounds().Transformed(transform()->localToWorldMatrix());
}

void TextRenderer::CollectDraws(std::vector<DrawCall>& out) {
    if (dirty_) ForceMeshUpdate();
    const Material* material = sharedMaterial().get();
    // builtWith_ is null when no font could be had at the last rebuild.
    if (!material || pages_.empty() || !builtWith_) return;
    const auto& fontPages = builtWith_->pages();
    for (size_t i = 0; i < pages_.size(); ++i) {
        const size_t page = static_cast<size_t>(pages_[i]);
        if (page >= fontPages.size()) continue;
        DrawCall d;
        // The mesh and texture go in as plain pointers, kept alive by mesh_ and builtWith_, so a
        // draw call must not outlive them.
        d.mesh = mesh_.get();
        d.subMesh = static_cast<int>(i);
        d.material = material;
        d.block = PropertyBlockFor(0);
        d.mainTexture = fontPages[page].get();
        d.model = transform()->localToWorldMatrix();
        out.push_back(d);
    }
}

}  // namespace engine
