/*
 * Turns a resource name into a repeating texture: it finds the file, reads its bytes, decodes them
 * and then sets name and wrap. A failure at any of these steps is logged and gives null, so the
 * caller has to handle null.
 */
#include "src/parts/rendering/StripTexture.h"

#include "engine/core/Log.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/assets/TextureFile.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace Tavo {

std::shared_ptr<engine::Texture> StripTexture::Load(std::string_view name, std::string_view what) {
    const auto file = engine::Resources::Load<engine::TextureFile>(name);
    if (!file) {
        // The set lives as long as the program, so a missing name is reported once even when
        // different flames ask for it.
        static std::set<std::string, std::less<>> reported;
        if (reported.insert(std::string(name)).second)
            engine::Log::Error("There is no " + std::string(what) + " texture named '" + std::string(name) +
                               "'; " + std::string(what) + "s draw plain white");
        return nullptr;
    }
    try {
        const std::vector<std::byte> bytes = file->ReadBytes();
        std::string error;
        // The span only views `bytes`, which therefore has to stay alive until the decoding is
        // done.
        std::shared_ptr<engine::Texture> texture = engine::Texture::Decode(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), &error);
        if (!texture) {
            engine::Log::Error("The " + std::string(what) + " texture " + file->file().displayPath +
                               " cannot be decoded: " + error);
            return nullptr;
        }
        texture->SetName(std::string(name));
        // Columns start at a random offset and run on across several repeats.
        texture->SetWrap(engine::TextureWrap::Repeat);
        return texture;
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        return nullptr;
    }
}

}  // namespace Tavo
