/*
 * Tells the field registry which members of the render components a template can set, and under
 * what names. Register runs through the types once, describing each by its base, its fields and,
 * for enums, the text that stands for each value. The fields are bound by member pointer, so the
 * key strings are separate from the member names: renaming a member leaves templates alone, while
 * changing a key alters what they must say.
 */
#include "engine/render/RenderFields.h"

#include "engine/core/templates/FieldReadContext.h"
#include "engine/core/templates/FieldRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/LineTextureMode.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/mesh/MeshFilter.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/render/particles/ParticleSystemRenderer.h"
#include "engine/render/text/TextAlignment.h"
#include "engine/render/text/TextRenderer.h"

#include <optional>
#include <string>

namespace engine {

// Later calls return at once, so several callers may ask for registration without entering the
// types twice.
void RenderFields::Register() {
    static bool done = false;
    if (done) return;
    done = true;

    // The layer's name and number travel together so a copy draws on the same layer. A template names
    // the layer, and the number is found as the template is read.
    FieldRegistry::Register<Renderer>()
        .ResolvedField(
            "sortingLayerName", &Renderer::sortingLayerName_,
            [](Renderer& renderer, std::string name, FieldReadContext& context) {
                // The name is looked up when the template is read, so the sorting layer must be
                // known to SortingLayers by then.
                std::optional<int> id = SortingLayers::Find(name);
                // An unknown name is reported but does not stop the read: the renderer falls back
                // to layer 0.
                if (!id) {
                    context.Error("there is no sorting layer '" + name + "'; it draws on \"Default\"");
                    id = 0;
                }
                // Both members are set from the number found, so they agree even after the
                // fallback: an unknown name ends up as id 0 with the name of layer 0, not with the
                // misspelt text.
                renderer.sortingLayerId_ = *id;
                renderer.sortingLayerName_ = SortingLayers::NameOf(*id);
            })
        .Field("sortingLayerID", &Renderer::sortingLayerId_)
        .Field("sortingOrder", &Renderer::sortingOrder_);
    // Base brings in the sorting fields registered for Renderer above, so only what a sprite adds
    // is listed here. The other renderer types below do the same.
    FieldRegistry::Register<SpriteRenderer>()
        .Base<Renderer>()
        .Field("sprite", &SpriteRenderer::sprite_)
        .Field("color", &SpriteRenderer::color_)
        .Field("flipX", &SpriteRenderer::flipX_)
        .Field("flipY", &SpriteRenderer::flipY_);
    // Lists the texts for the clearFlags field of Camera below. An enumerator added to
    // CameraClearFlags needs a pair here before a template can name it.
    FieldRegistry::Enum<CameraClearFlags>({{"SolidColor", CameraClearFlags::SolidColor},
                                           {"Depth", CameraClearFlags::Depth},
                                           {"Nothing", CameraClearFlags::Nothing}});
    // The target and the image effect are set by code; a template gives the view and what it sees.
    FieldRegistry::Register<Camera>()
        .Field("orthographic", &Camera::orthographic_)
        .Field("orthographicSize", &Camera::orthographicSize_)
        .Field("fieldOfView", &Camera::fieldOfView_)
        .Field("nearClipPlane", &Camera::near_)
        .Field("farClipPlane", &Camera::far_)
        .Field("clearFlags", &Camera::clearFlags_)
        .Field("backgroundColor", &Camera::background_)
        .Field("cullingMask", &Camera::cullingMask_)
        .Field("depth", &Camera::depth_);
    // Registered without fields: the type is known to the registry, but there is nothing in it for
    // a template to set here.
    FieldRegistry::Register<MeshFilter>();
    // Adds nothing of its own to the sorting fields.
    FieldRegistry::Register<MeshRenderer>().Base<Renderer>();
    // Not a Renderer, so no Base: these fields govern how particles are emitted and change over
    // their life, while the sprite and the sorting belong to ParticleSystemRenderer, registered
    // last.
    FieldRegistry::Register<ParticleSystem>()
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("simulationSpeed", &ParticleSystem::simulationSpeed)
        .Field("burstCount", &ParticleSystem::burstCount);
    // Three vertical positions by three horizontal ones, vertical first in the name, for the
    // alignment field of TextRenderer below.
    FieldRegistry::Enum<TextAlignment>({{"UpperLeft", TextAlignment::UpperLeft},
                                        {"UpperCenter", TextAlignment::UpperCenter},
                                        {"UpperRight", TextAlignment::UpperRight},
                                        {"MiddleLeft", TextAlignment::MiddleLeft},
                                        {"MiddleCenter", TextAlignment::MiddleCenter},
                                        {"MiddleRight", TextAlignment::MiddleRight},
                                        {"LowerLeft", TextAlignment::LowerLeft},
                                        {"LowerCenter", TextAlignment::LowerCenter},
                                        {"LowerRight", TextAlignment::LowerRight}});
    // The font is chosen by code (the translation's font); a template gives the look of the text.
    FieldRegistry::Register<TextRenderer>()
        .Base<Renderer>()
        .Field("text", &TextRenderer::text_)
        .Field("fontSize", &TextRenderer::fontSize_)
        .Field("characterSize", &TextRenderer::characterSize_)
        .Field("color", &TextRenderer::color_)
        .Field("alignment", &TextRenderer::alignment_)
        .Field("richText", &TextRenderer::richText_)
        .Field("lineSpacing", &TextRenderer::lineSpacing_);
    // Points are set by code; a template gives the line's look.
    FieldRegistry::Enum<LineTextureMode>(
        {{"Stretch", LineTextureMode::Stretch}, {"Tile", LineTextureMode::Tile}});
    // LineRenderer makes RenderFields a friend, which lets these private members be named here. A
    // write through a member pointer bypasses the setters and so does not mark the mesh stale. A
    // new line starts out stale, so values filled in before its first draw or bounds query are
    // picked up; after that, changes have to go through the setters to show.
    FieldRegistry::Register<LineRenderer>()
        .Base<Renderer>()
        .Field("useWorldSpace", &LineRenderer::useWorldSpace_)
        .Field("loop", &LineRenderer::loop_)
        .Field("startWidth", &LineRenderer::startWidth_)
        .Field("endWidth", &LineRenderer::endWidth_)
        .Field("widthMultiplier", &LineRenderer::widthMultiplier_)
        .Field("startColor", &LineRenderer::startColor_)
        .Field("endColor", &LineRenderer::endColor_)
        .Field("textureMode", &LineRenderer::textureMode_);
    // The sprite is the one field added to those of Renderer.
    FieldRegistry::Register<ParticleSystemRenderer>().Base<Renderer>().Field(
        "sprite", &ParticleSystemRenderer::sprite_);
}

}  // namespace engine
