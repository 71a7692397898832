#pragma once
#include "engine/core/assets/AssetFile.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// An asset that is a file whose contents another part of the engine decodes when it needs them
// (textures and sound clips); finding it reads nothing.
class FileAsset {
public:
    explicit FileAsset(AssetFile file) : file_(std::move(file)) {}
    virtual ~FileAsset() = default;

    const std::string& name() const { return file_.name; }
    const AssetFile& file() const { return file_; }

    // The file's bytes; throws an AssetError naming the file when it cannot be read.
    std::vector<std::byte> ReadBytes() const { return file_.ReadBytes(); }

private:
    AssetFile file_;
};

}  // namespace engine
