#pragma once
#include "src/foundation/io/JsonField.h"

#include <tuple>

namespace Tavo {

// The record of the "VideoSettings" file (VideoSettings::Data), members in file order.
struct VideoSettingsData {
    bool freeOrientation = true;  // the player lets the screen rotate
    int fps = 60;                 // target frame rate, one of VideoSettings::fpsOptions
    float menuScale = 0.75f;      // slider position, 0 to 1
    float menuOpacity = 1.0f;     // slider position, 0 to 1
    bool cameraShake = true;
    int orbitLinesCount = 3;  // conic sections a trajectory predicts and draws, 3 to 10
    bool FXAA = true;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("freeOrientation", &VideoSettingsData::freeOrientation),
                          JsonField("fps", &VideoSettingsData::fps),
                          JsonField("menuScale", &VideoSettingsData::menuScale),
                          JsonField("menuOpacity", &VideoSettingsData::menuOpacity),
                          JsonField("cameraShake", &VideoSettingsData::cameraShake),
                          JsonField("orbitLinesCount", &VideoSettingsData::orbitLinesCount),
                          JsonField("FXAA", &VideoSettingsData::FXAA)};
    }
};

}  // namespace Tavo
