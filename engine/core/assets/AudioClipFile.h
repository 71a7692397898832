#pragma once
#include "engine/core/assets/FileAsset.h"

namespace engine {

// A sound among the built-in resources (".wav"), not yet decoded.
class AudioClipFile final : public FileAsset {
public:
    using FileAsset::FileAsset;
};

}  // namespace engine
