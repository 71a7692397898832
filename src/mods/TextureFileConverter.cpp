/*
 * Turns the image fields of pack records into PNG files of the current pack, and file names back
 * into textures or sprites. Both pairs of Write and Read go through Save and Load, which check the
 * name before they touch the disk and take the folder from `CustomAssetLoader::currentPackFolder`,
 * so that must be set before an image is converted. Without an active PackSerializer that has
 * `converters.images` on, writing gives null and reading leaves the field as it was.
 */
#include "src/mods/TextureFileConverter.h"

#include "src/foundation/io/JsonError.h"
#include "src/foundation/io/JsonNode.h"
#include "src/foundation/io/JsonWriter.h"
#include "src/foundation/io/TextureFileIO.h"
#include "src/mods/CustomAssetLoader.h"
#include "src/mods/PackSerializer.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <stdexcept>

namespace Tavo {
namespace {

bool Converting() {
    const PackSerializer* serializer = PackSerializer::Active();
    return serializer && serializer->converters.images;
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Asks about the path itself, without following it. The error code keeps a missing path from
// throwing: it counts as no link, and the loading deals with it.
bool IsLink(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_symlink(std::filesystem::symlink_status(path, error));
}

// The image file's name, checked; none for no image.
std::shared_ptr<engine::Texture> Load(const JsonNode& in) {
    if (in.IsNull()) return nullptr;
    const std::string& name = in.AsString();
    if (IsBlank(name)) return nullptr;
    if (!TextureFileConverter::IsPlainFileName(name))
        throw JsonError("Image reference \"" + name + "\" is not a plain file name");
    // A link would read a file from outside the pack.
    const FolderPath folder = TextureFileConverter::TexturesFolder();
    const FilePath file = folder.GetFile(name);
    // The folder is tested too: if "Textures" itself were a link, even a plain file name would
    // lead out of the pack.
    if (IsLink(folder.ToPathString()) || IsLink(file.ToPathString()))
        throw JsonError("Image \"" + name + "\" is a link, not a file of the pack");
    std::shared_ptr<engine::Texture> texture = TextureFileIO::LoadTexture(file);
    // The shared white stand-in of an undecodable file is not ours to change.
    if (texture != engine::Texture::white()) texture->SetWrap(engine::TextureWrap::Clamp);
    return texture;
}

void Save(JsonWriter& out, const engine::Texture& texture) {
    const std::string file = texture.name() + ".png";
    if (!TextureFileConverter::IsPlainFileName(file))
        throw JsonError("Image name \"" + texture.name() + "\" is not a plain file name");
    const FolderPath folder = TextureFileConverter::TexturesFolder();
    // The name goes into the JSON only after the file is saved, so a save that throws leaves no
    // reference behind.
    folder.CreateFolder();
    TextureFileIO::SavePng(texture, folder.GetFile(file).ToPathString());
    out.String(file);
}

}  // namespace

bool TextureFileConverter::IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The length 4 is given because the set ends in a null character, which a view made from the
    // bare literal would stop at.
    return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

FolderPath TextureFileConverter::TexturesFolder() {
    if (!CustomAssetLoader::currentPackFolder) throw JsonError("no texture pack is being read or written");
    return CustomAssetLoader::currentPackFolder->CloneAndExtend("Textures");
}

void TextureFileConverter::Write(JsonWriter& out, const std::shared_ptr<engine::Texture>& texture) {
    if (!texture || !Converting()) {
        out.Null();
        return;
    }
    Save(out, *texture);
}

void TextureFileConverter::Read(const JsonNode& in, std::shared_ptr<engine::Texture>& texture) {
    // Returns before the folder is asked for, so records can be read without their images when no
    // pack folder is set.
    if (!Converting()) return;
    texture = Load(in);
}

void TextureFileConverter::Write(JsonWriter& out, const std::shared_ptr<const engine::Sprite>& sprite) {
    if (!sprite || !sprite->texture() || !Converting()) {
        out.Null();
        return;
    }
    Save(out, *sprite->texture());
}

void TextureFileConverter::Read(const JsonNode& in, std::shared_ptr<const engine::Sprite>& sprite) {
    if (!Converting()) return;
    std::shared_ptr<engine::Texture> texture = Load(in);
    if (!texture) {
        sprite.reset();
        return;
    }
    // Named while still held as non-const; the field itself only gives const access.
    std::shared_ptr<engine::Sprite> made = engine::Sprite::Create(texture);
    made->SetName(texture->name());
    sprite = std::move(made);
}

}  // namespace Tavo
