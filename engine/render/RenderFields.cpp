#include "engine/render/RenderFields.h"

#include "engine/core/templates/FieldRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/mesh/MeshFilter.h"
#include "engine/render/mesh/MeshRenderer.h"

namespace engine {

void RenderFields::Register() {
    static bool done = false;
    if (done) return;
    done = true;

    // The layer's name and number travel together so a copy draws on the same layer.
    FieldRegistry::Register<Renderer>()
        .Field("sortingLayerName", &Renderer::sortingLayerName_)
        .Field("sortingLayerID", &Renderer::sortingLayerId_)
        .Field("sortingOrder", &Renderer::sortingOrder_);
    FieldRegistry::Register<SpriteRenderer>()
        .Base<Renderer>()
        .Field("sprite", &SpriteRenderer::sprite_)
        .Field("color", &SpriteRenderer::color_)
        .Field("flipX", &SpriteRenderer::flipX_)
        .Field("flipY", &SpriteRenderer::flipY_);
    FieldRegistry::Register<MeshFilter>();
    FieldRegistry::Register<MeshRenderer>().Base<Renderer>();
}

}  // namespace engine
