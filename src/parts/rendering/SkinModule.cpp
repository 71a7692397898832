/*
 * Lets a part's skin be chosen by name, with one name variable for the colour texture and one for
 * the shape texture of its pipe meshes. Initialize records the textures the meshes start with and
 * then follows both names. SetTexture only writes a name; the change event runs ApplyColor or
 * ApplyShape, which push the texture to the meshes. Options supplies both the listed choices and
 * the ones SetTexture accepts, so a texture that is not offered cannot be picked through it.
 */
#include "src/parts/rendering/SkinModule.h"

#include "src/app/Base.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/rendering/PipeMesh.h"

#include <cassert>
#include <map>
#include <optional>

namespace Tavo {

namespace {

template <class Asset>
bool HasTag(const Asset& asset, const std::string& tag) {
    for (const std::string& own : asset.tags)
        if (own == tag) return true;
    return false;
}

// The asset of that name among the installed ones, or null.
template <class Asset>
std::shared_ptr<const Asset> Installed(const std::map<std::string, std::shared_ptr<const Asset>>& assets,
                                       const std::optional<std::string>& name) {
    if (!name) return nullptr;
    const auto found = assets.find(*name);
    return found == assets.end() ? nullptr : found->second;
}

// Options point at the map's own keys and at textures inside the assets, so they hold only while
// the loader keeps those entries. The map's ordering lists them sorted by name.
template <class Asset, class Options>
void AddOptions(const std::map<std::string, std::shared_ptr<const Asset>>& assets, const std::string& tag,
                Options& out) {
    for (const auto& [name, asset] : assets)
        if (asset && HasTag(*asset, tag)) out.push_back({&name, &asset->GetFirstTexture()});
}

// The installed asset of the chosen name on every mesh, or else each mesh's own default.
template <class Asset>
void Apply(const std::vector<engine::Ref<PipeMesh>>& meshes,
           const std::map<std::string, std::shared_ptr<const Asset>>* installed,
           const std::optional<std::string>& name, const std::vector<std::shared_ptr<const Asset>>& defaults,
           void (PipeMesh::*set)(std::shared_ptr<const Asset>)) {
    // Null when there is no loader, no name is set or the name is not installed. The stored name
    // is left alone, so a missing skin falls back to the default without being forgotten.
    const std::shared_ptr<const Asset> chosen = installed ? Installed(*installed, name) : nullptr;
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        PipeMesh* mesh = meshes[i].Get();
        if (!mesh) continue;
        (mesh->*set)(chosen ? chosen : i < defaults.size() ? defaults[i] : nullptr);
    }
}

}  // namespace

// The defaults must be read before the subscriptions, which apply the saved skin at once and would
// otherwise be recorded as the default.
void SkinModule::Initialize() {
    defaultColorTextures.clear();
    defaultShapeTextures.clear();
    for (const engine::Ref<PipeMesh>& ref : meshModules) {
        const PipeMesh* mesh = ref.Get();
        // A missing mesh still adds a null entry, because Apply pairs meshes and defaults by
        // index.
        defaultColorTextures.push_back(mesh ? mesh->textures.texture.colorTexture : nullptr);
        defaultShapeTextures.push_back(mesh ? mesh->textures.texture.shapeTexture : nullptr);
    }
    // Each runs once at once, so a loaded part shows its saved skin from the start.
    colorTextureName.OnChange() += engine::Handler<>::Bind(this, &SkinModule::ApplyColor);
    shapeTextureName.OnChange() += engine::Handler<>::Bind(this, &SkinModule::ApplyShape);
}

// A disabled or unknown channel gives an empty list, which also makes SetTexture do nothing for
// it.
std::vector<SkinModule::Option> SkinModule::Options(int channel) const {
    std::vector<Option> out;
    const PartsLoader* loader = Base::partsLoader.Get();
    if (!loader) return out;
    if (channel == kColorChannel && !disableColorSelect) AddOptions(loader->colorTextures, skinTag, out);
    if (channel == kShapeChannel && !disableShapeSelect) AddOptions(loader->shapeTextures, skinTag, out);
    return out;
}

std::vector<const PartTexture*> SkinModule::GetTextureOptions(int channel) const {
    std::vector<const PartTexture*> out;
    for (const Option& option : Options(channel)) out.push_back(option.texture);
    return out;
}

const PartTexture* SkinModule::GetTexture(int channel) const {
    assert((channel == kColorChannel || channel == kShapeChannel) &&
           "SkinModule::GetTexture: only the colour (0) and shape (1) channels exist");
    // The first mesh speaks for all of them; while defaults are in force the others may show
    // something different.
    const PipeMesh* mesh = meshModules.empty() ? nullptr : meshModules.front().Get();
    if (!mesh) return nullptr;
    // The cast gives both branches a common type, as pointers to the two asset classes do not
    // convert to each other.
    const TextureAssetBase* asset =
        channel == kColorChannel
            ? static_cast<const TextureAssetBase*>(mesh->textures.texture.colorTexture.get())
            : mesh->textures.texture.shapeTexture.get();
    return asset ? &asset->GetFirstTexture() : nullptr;
}

void SkinModule::SetTexture(int channel, const PartTexture* texture) {
    for (const Option& option : Options(channel)) {
        // Matches by address, so the caller must pass a pointer obtained from GetTextureOptions or
        // GetTexture; an equal copy of the texture is ignored.
        if (option.texture != texture) continue;
        (channel == kColorChannel ? colorTextureName : shapeTextureName).SetValue(*option.name);
        return;
    }
}

void SkinModule::ApplyColor() {
    const PartsLoader* loader = Base::partsLoader.Get();
    Apply(meshModules, loader ? &loader->colorTextures : nullptr, colorTextureName.Value(),
          defaultColorTextures, &PipeMesh::SetColorTexture);
}

void SkinModule::ApplyShape() {
    const PartsLoader* loader = Base::partsLoader.Get();
    Apply(meshModules, loader ? &loader->shapeTextures : nullptr, shapeTextureName.Value(),
          defaultShapeTextures, &PipeMesh::SetShapeTexture);
}

}  // namespace Tavo
