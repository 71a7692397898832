#pragma once
#include "src/audio/AudioSettingsData.h"
#include "src/foundation/io/SettingsBase.h"
#include "src/foundation/variables/Float_Local.h"

#include "engine/core/HandlerList.h"
#include "engine/core/Ref.h"

#include <string>

namespace Tavo {

// The player's sound and music volumes, kept in the "AudioSettings" file and published as two observable
// values that the sound player and every music player follow.
class AudioSettings : public SettingsBase<AudioSettingsData> {
public:
    using Data = AudioSettingsData;

    static inline engine::Ref<AudioSettings> main;

    // The record's defaults until the file is read.
    Variables::Float_Local soundVolume{1.0f};
    Variables::Float_Local musicVolume{1.0f};

    // Raised once the file is read, for the settings screen (a layer above) to show the record.
    engine::HandlerList<> onLoaded;

    void SetSoundVolume(float value);
    void SetMusicVolume(float value);

    // The current setting, or full volume when there are no audio settings.
    static float CurrentSoundVolume();
    static float CurrentMusicVolume();

protected:
    std::string FileName() const override { return "AudioSettings"; }
    void OnLoad() override;
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace Tavo
