/*
 * Captures the screen for a test and, if a folder is named in the environment, keeps a PNG of it
 * there.
 */
#pragma once
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace engine::testing {

// A screenshot, also written as NAME.png to $KESTREL_SHOTS_DIR when that is set.
inline std::shared_ptr<Texture> SaveShot(Graphics& graphics, const char* name) {
    std::shared_ptr<Texture> shot = graphics.CaptureScreenshot();
    const char* folder = std::getenv("KESTREL_SHOTS_DIR");
    // An unset and an empty variable both mean no file. A null shot is handed back as it is,
    // before anything is encoded.
    if (!shot || !folder || !*folder) return shot;
    const auto png = shot->EncodeToPng();
    std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return shot;
}

}  // namespace engine::testing
