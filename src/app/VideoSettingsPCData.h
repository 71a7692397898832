#pragma once
#include "src/foundation/io/JsonField.h"
#include "src/foundation/io/JsonValueTypes.h"

#include "engine/math/Vector2.h"

#include <tuple>

namespace Tavo {

// The record of the "VideoSettings" file on desktops (VideoSettingsPC::Data), members in file order.
struct VideoSettingsPCData {
    int windowMode = 0;  // the engine's full-screen mode: 0 exclusive, 2 maximised, 3 windowed
    engine::Vector2 currentResolution{0, 0};  // pixels; (0, 0) is not chosen yet
    float uiScale = 1.0f;
    float uiOpacity = 1.0f;
    int verticalSync = 1;  // 1 on, 0 off
    int fps = -1;          // -1 is unlimited (the platform's default)
    bool cameraShake = true;
    int orbitLinesCount = 3;
    bool FXAA = true;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("windowMode", &VideoSettingsPCData::windowMode),
                          JsonField("currentResolution", &VideoSettingsPCData::currentResolution),
                          JsonField("uiScale", &VideoSettingsPCData::uiScale),
                          JsonField("uiOpacity", &VideoSettingsPCData::uiOpacity),
                          JsonField("verticalSync", &VideoSettingsPCData::verticalSync),
                          JsonField("fps", &VideoSettingsPCData::fps),
                          JsonField("cameraShake", &VideoSettingsPCData::cameraShake),
                          JsonField("orbitLinesCount", &VideoSettingsPCData::orbitLinesCount),
                          JsonField("FXAA", &VideoSettingsPCData::FXAA)};
    }
};

}  // namespace Tavo
