#pragma once
#include "engine/core/assets/FileAsset.h"

namespace engine {

// A picture among the built-in resources (".png", ".jpg", ".jpeg"), not yet decoded.
class TextureFile final : public FileAsset {
public:
    using FileAsset::FileAsset;
};

}  // namespace engine
