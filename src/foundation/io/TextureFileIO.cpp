/*
 * Loads textures from image files and saves them as PNG. Loading treats a missing file as an
 * exception but undecodable content as a logged error with a fallback result. Saving encodes
 * directly when the pixels are readable; otherwise MakeReadableCopy draws the texture into a
 * temporary render target and reads it back.
 */
#include "src/foundation/io/TextureFileIO.h"
#include "src/foundation/io/FileNotFoundError.h"

#include "engine/core/Log.h"
#include "engine/device/DeviceFile.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Tavo {
namespace {

// Puts the previously active render target back, even when reading fails.
class ActiveTargetSwap {
public:
    // The old target is taken in the initialiser, before the body replaces it. It may be null,
    // which the destructor hands back the same way.
    explicit ActiveTargetSwap(engine::RenderTarget& target) : previous_(engine::RenderTarget::active()) {
        engine::RenderTarget::SetActive(&target);
    }
    ~ActiveTargetSwap() { engine::RenderTarget::SetActive(previous_); }
    ActiveTargetSwap(const ActiveTargetSwap&) = delete;
    ActiveTargetSwap& operator=(const ActiveTargetSwap&) = delete;

private:
    engine::RenderTarget* previous_;
};

}  // namespace

// whiteOnFailure covers only content that can't be decoded; a missing file throws whatever its
// value.
std::shared_ptr<engine::Texture> TextureFileIO::LoadTexture(const FilePath& file, bool whiteOnFailure) {
    if (!file.FileExists()) throw FileNotFoundError("Can't find " + file.FileName() + " texture");
    const std::vector<std::uint8_t> bytes = file.ReadBytes();
    std::string error;
    std::shared_ptr<engine::Texture> texture = engine::Texture::Decode(bytes, &error);
    if (!texture) {
        engine::Log::Error(file.ToPathString() + ": " + error);
        // Returns before SetName, so the white texture never takes this file's name.
        return whiteOnFailure ? engine::Texture::white() : nullptr;
    }
    texture->SetName(file.FileNameWithoutExtension());
    texture->Apply();
    return texture;
}

void TextureFileIO::SavePng(const engine::Texture& texture, std::string_view path) {
    std::vector<std::uint8_t> png;
    if (texture.isReadable()) {
        png = texture.EncodeToPng();
    } else {
        // Released as soon as it is encoded.
        png = MakeReadableCopy(texture)->EncodeToPng();
    }
    const FilePath file(path);
    // The view borrows png's bytes, so png must live through the call. The size is passed
    // explicitly because PNG data contains zero bytes.
    engine::DeviceFile::WriteWhole(file.ToPathString(),
                                   std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

std::shared_ptr<engine::Texture> TextureFileIO::MakeReadableCopy(const engine::Texture& texture) {
    const int width = texture.width();
    const int height = texture.height();
    engine::Graphics* graphics = engine::Graphics::main();
    if (!graphics) {
        // No GPU to copy through: only pixels the CPU holds can be copied.
        if (!texture.isReadable())
            throw std::runtime_error("Texture " + texture.name() + " can't be read back without a renderer");
        std::shared_ptr<engine::Texture> copy = engine::Texture::FromPixels(width, height, texture.pixels());
        copy->Apply();
        return copy;
    }
    const std::shared_ptr<engine::RenderTarget> temporary = engine::RenderTarget::Create(width, height, 0);
    // The drawing must come before ReadPixels, which is given no source and reads from the active
    // target set below.
    graphics->Blit(texture, *temporary);
    // Declared after the temporary target, so the old active target is back before it goes.
    const ActiveTargetSwap active(*temporary);
    std::shared_ptr<engine::Texture> copy = engine::Texture::Create(width, height);
    copy->ReadPixels(0, 0, width, height, 0, 0);
    copy->Apply();
    return copy;
}

}  // namespace Tavo
