#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo {

class AudioSettings;
class FillSlider;

// The audio page of the settings menu: binds the sound and music sliders to AudioSettings::main when it
// starts and shows the record whenever the settings load. A slider that is not there is skipped.
class AudioSettingsScreen : public engine::Behaviour {
public:
    // Template fields.
    engine::Ref<FillSlider> soundSlider;
    engine::Ref<FillSlider> musicSlider;

    // Both fills from the record, without raising the sliders' events.
    void UpdateUI();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Ref<AudioSettings> settings_;  // the settings this screen subscribed to
};

}  // namespace Tavo
