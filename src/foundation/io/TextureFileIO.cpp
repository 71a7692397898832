#include "src/foundation/io/TextureFileIO.h"
#include "src/foundation/io/FileNotFoundError.h"

#include "engine/device/DeviceFile.h"
#include "engine/render/Texture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Tavo {

std::shared_ptr<engine::Texture> TextureFileIO::LoadTexture(const FilePath& file, bool whiteOnFailure) {
    if (!file.FileExists()) throw FileNotFoundError("Can't find " + file.FileName() + " texture");
    const std::vector<std::uint8_t> bytes = file.ReadBytes();
    std::shared_ptr<engine::Texture> texture = engine::Texture::Decode(bytes);
    if (!texture) return whiteOnFailure ? engine::Texture::white() : nullptr;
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
    engine::DeviceFile::WriteWhole(file.ToPathString(),
                                   std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

std::shared_ptr<engine::Texture> TextureFileIO::MakeReadableCopy(const engine::Texture& texture) {
    if (!texture.isReadable()) {
        // Only a render target's image lives on the GPU alone, and copying it back needs a GPU copy into a
        // render target that the renderer doesn't offer yet.
        throw std::runtime_error("Texture " + texture.name() + " can't be read back");
    }
    std::shared_ptr<engine::Texture> copy =
        engine::Texture::FromPixels(texture.width(), texture.height(), texture.pixels());
    copy->SetName(texture.name());
    copy->SetFilter(texture.filter());
    copy->SetWrap(texture.wrap());
    copy->Apply();
    return copy;
}

}  // namespace Tavo
