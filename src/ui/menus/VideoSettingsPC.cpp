/*
 * Carries the display settings between the stored record, the engine's display and the menu's
 * controls. A control's event reaches its Set method, which changes the record, applies what needs
 * applying and saves; UpdateUI goes the other way and puts the record back on the controls.
 * Drop-downs report only a position, so the option lists, resolutions, fpsOptions and the Set
 * methods have to agree on order. The lists must be filled before anything is shown, and on start
 * the handlers are attached last.
 */
#include "src/ui/menus/VideoSettingsPC.h"

#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"

#include "engine/core/Handler.h"
#include "engine/render/Display.h"
#include "engine/ui/widgets/DropDown.h"
#include "engine/ui/widgets/Slider.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace Tavo {
namespace {

// The drop-down's options in list order: the stored mode of each.
constexpr int kWindowModes[] = {0, 2, 3};
// These texts are both labels and data: SetFps parses the chosen one and UpdateUI looks the stored
// rate up among them, so each has to be a plain whole number without padding.
constexpr const char* kFrameRates[] = {"30", "60", "100", "120", "144", "240"};

void Fill(engine::DropDown* dropdown, const std::vector<std::string>& texts) {
    if (!dropdown) return;
    dropdown->ClearOptions();
    dropdown->AddOptions(texts);
}

// An option outside the list, or any option while the list is empty, leaves the control as it is.
// Setting without notifying keeps a refresh from running the Set handlers, which would apply and
// save again.
void Show(engine::DropDown* dropdown, int option) {
    if (dropdown && option >= 0 && option < static_cast<int>(dropdown->options().size()))
        dropdown->SetValueWithoutNotify(option);
}

void Show(engine::Slider* slider, float value) {
    if (slider) slider->SetValueWithoutNotify(value);
}

// Removal builds a new Handler from the same object and method, so it depends on the list matching
// handlers by that pair.
template <class Value>
void Listen(engine::HandlerList<Value>& list, VideoSettingsPC* self, void (VideoSettingsPC::*handler)(Value),
            bool add) {
    if (add)
        list += engine::Handler<Value>::Bind(self, handler);
    else
        list -= engine::Handler<Value>::Bind(self, handler);
}

}  // namespace

// Both OnLoad and OnStart call this; the flag lets only the first call do the work, so texts and
// sizes stay as they were then.
void VideoSettingsPC::FillOptionLists() {
    if (optionsFilled) return;
    optionsFilled = true;
    Tavo_Translation& text = TranslationState::current();
    // The order must follow kWindowModes: the borderless text is option 1, and choosing it stores
    // kWindowModes[1], which is 2.
    Fill(windowModeDropdown.Get(),
         {text.Fullscreen_Exclusive(), text.Fullscreen_Borderless(), text.Fullscreen_Windowed()});

    // A size is offered once, whatever refresh rates the display has for it.
    resolutions.clear();
    std::vector<std::string> labels;
    for (const engine::Resolution& mode : engine::Display::resolutions()) {
        const std::pair<int, int> size{mode.width, mode.height};
        if (std::find(resolutions.begin(), resolutions.end(), size) != resolutions.end()) continue;
        // Size and label are added together, so a position in the drop-down is also the index into
        // resolutions. 1920x1080 at 60 and at 144 Hz gives one entry in each.
        resolutions.push_back(size);
        labels.push_back(std::to_string(mode.width) + "x" + std::to_string(mode.height));
    }
    Fill(videoResolutionDropdown.Get(), labels);

    // On comes first, so option 0 means on for these two lists; the anti-aliasing list below
    // starts with Off instead.
    const std::vector<std::string> onOff{text.State_On(), text.State_Off()};
    Fill(verticalSyncDropdown.Get(), onOff);
    Fill(shakesDropdown.Get(), onOff);
    // The unlimited text takes position 0 and moves the rates up by one: "30" is option 1 and "60"
    // is option 2.
    fpsOptions = {text.Fps_Unlimited()};
    fpsOptions.insert(fpsOptions.end(), std::begin(kFrameRates), std::end(kFrameRates));
    Fill(fpsDropdown.Get(), fpsOptions);
    Fill(antiAliasingDropdown.Get(), {"Off", "FXAA"});
    // A stored count of 2 or less becomes 3 before UpdateUI puts it on the slider. Only the record
    // changes here; nothing is written to the file until the next Save.
    if (settings.orbitLinesCount <= 2) settings.orbitLinesCount = 3;
}

// Runs in full for any change that needs it, so listeners of the two events are also called when
// only the frame rate, say, has changed. It does not save; the handlers do that afterwards.
void VideoSettingsPC::ApplySettings() {
    onScaleUIChanged.Invoke();
    onOpacityChanged.Invoke();
    // A size of 0 by 0 counts as not chosen yet and takes the display's current one. This has to
    // come before the search below, which would otherwise treat it as a size not offered and fall
    // back to the native one.
    if (settings.currentResolution == engine::Vector2(0, 0))
        settings.currentResolution = {static_cast<float>(engine::Display::width()),
                                      static_cast<float>(engine::Display::height())};
    engine::Display::SetVSyncCount(settings.verticalSync);
    engine::Display::SetTargetFrameRate(settings.fps);
    const int width = static_cast<int>(settings.currentResolution.x);
    const int height = static_cast<int>(settings.currentResolution.y);
    const std::vector<engine::Resolution>& offered = engine::Display::resolutions();
    // Compares the stored floats, not the truncated integers, so a stored width of 1920.5 matches
    // no mode.
    const bool isOffered = std::any_of(offered.begin(), offered.end(), [&](const engine::Resolution& mode) {
        return static_cast<float>(mode.width) == settings.currentResolution.x &&
               static_cast<float>(mode.height) == settings.currentResolution.y;
    });
    if (isOffered) {
        // The stored number is cast straight to the engine's enum, so the entries of kWindowModes
        // must be values of FullScreenMode.
        engine::Display::SetResolution(width, height,
                                       static_cast<engine::FullScreenMode>(settings.windowMode));
    } else {
        // The stored size stays for a display that offers it again.
        const engine::Resolution native = engine::Display::nativeResolution();
        engine::Display::SetResolution(native.width, native.height,
                                       engine::FullScreenMode::ExclusiveFullScreen);
    }
}

void VideoSettingsPC::UpdateUI() {
    // The resolution shown is the one the display reports, not the stored one; the two can differ
    // when ApplySettings fell back to the native size.
    const std::pair<int, int> screen{engine::Display::width(), engine::Display::height()};
    const auto shown = std::find(resolutions.begin(), resolutions.end(), screen);
    // A size the display does not offer leaves the list as it is.
    if (shown != resolutions.end())
        Show(videoResolutionDropdown.Get(), static_cast<int>(shown - resolutions.begin()));
    // The reverse of SetWindowMode: stored mode 3 is found at position 2. A mode missing from the
    // table leaves the drop-down unchanged.
    const auto mode = std::find(std::begin(kWindowModes), std::end(kWindowModes), settings.windowMode);
    if (mode != std::end(kWindowModes))
        Show(windowModeDropdown.Get(), static_cast<int>(mode - std::begin(kWindowModes)));
    Show(uiScaleSlider.Get(), settings.uiScale);
    Show(uiOpacitySlider.Get(), settings.uiOpacity);
    Show(verticalSyncDropdown.Get(), settings.verticalSync == 1 ? 0 : 1);
    if (settings.fps == -1) {
        Show(fpsDropdown.Get(), 0);
    } else {
        // The rate is matched as text: 144 becomes "144", which is option 5. A stored rate that is
        // not offered, such as 75, leaves the drop-down alone.
        const auto option = std::find(fpsOptions.begin(), fpsOptions.end(), std::to_string(settings.fps));
        if (option != fpsOptions.end())
            Show(fpsDropdown.Get(), static_cast<int>(option - fpsOptions.begin()));
    }
    Show(shakesDropdown.Get(), settings.cameraShake ? 0 : 1);
    Show(conicSectionsCountSlider.Get(), static_cast<float>(settings.orbitLinesCount));
    Show(antiAliasingDropdown.Get(), settings.FXAA ? 1 : 0);
}

// An invalid option changes and saves nothing. Applying comes before saving so that a resolution
// ApplySettings fills in for an unset one reaches the file too.
void VideoSettingsPC::SetWindowMode(int option) {
    if (option < 0 || option >= static_cast<int>(std::size(kWindowModes))) return;
    settings.windowMode = kWindowModes[option];
    ApplySettings();
    Save();
}

void VideoSettingsPC::SetResolution(int option) {
    if (option < 0 || option >= static_cast<int>(resolutions.size())) return;
    const auto [width, height] = resolutions[static_cast<size_t>(option)];
    settings.currentResolution = {static_cast<float>(width), static_cast<float>(height)};
    ApplySettings();
    Save();
}

// Raises only its own event instead of calling ApplySettings, so moving the slider does not set
// the display's resolution again at every step.
void VideoSettingsPC::SetUIScale(float value) {
    settings.uiScale = value;
    onScaleUIChanged.Invoke();
    Save();
}

void VideoSettingsPC::SetUIOpacity(float value) {
    settings.uiOpacity = value;
    onOpacityChanged.Invoke();
    Save();
}

void VideoSettingsPC::SetVerticalSync(int option) {
    settings.verticalSync = option == 0 ? 1 : 0;
    ApplySettings();
    Save();
}

// Option 0 and anything below it mean unlimited, stored as -1. Other options are read back from
// their text: option 4 is "120" and stores 120.
void VideoSettingsPC::SetFps(int option) {
    if (option <= 0) {
        settings.fps = -1;
    } else {
        if (option >= static_cast<int>(fpsOptions.size())) return;
        const std::string_view text = fpsOptions[static_cast<size_t>(option)];
        int fps = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), fps);
        // The whole text must be a number; a partial match like "60 Hz" is refused and the old
        // rate stays.
        if (error != std::errc() || end != text.data() + text.size()) return;
        settings.fps = fps;
    }
    ApplySettings();
    Save();
}

void VideoSettingsPC::SetCameraShake(int option) {
    settings.cameraShake = option == 0;
    ApplySettings();
    Save();
}

void VideoSettingsPC::SetOrbitLinesCount(float value) {
    settings.orbitLinesCount = static_cast<int>(value);  // truncated
    Save();
}

// Option 1 is on here, the reverse of the On/Off lists. The new value is saved without calling
// ApplySettings.
void VideoSettingsPC::SetAntiAliasing(int option) {
    settings.FXAA = option == 1;
    Save();
}

void VideoSettingsPC::OnLoad() {
    FillOptionLists();
    ApplySettings();
    UpdateUI();
}

void VideoSettingsPC::OnCreate() {
    main = this;
}

// Load comes first so that the lower limit FillOptionLists puts on the orbit line count acts on
// the loaded record.
void VideoSettingsPC::OnStart() {
    Load();
    FillOptionLists();
    ApplySettings();
    UpdateUI();
    Subscribe(true);
}

// The shared reference is cleared only while it still points here, so another instance that has
// replaced this one stays reachable.
void VideoSettingsPC::OnDestroy() {
    Subscribe(false);
    if (main.Get() == this) main = nullptr;
    SettingsBase::OnDestroy();
}

// Adding and removing share this one list of pairs, so a control added here is unhooked on
// destruction as well.
void VideoSettingsPC::Subscribe(bool add) {
    if (auto* d = windowModeDropdown.Get())
        Listen(d->onValueChanged, this, &VideoSettingsPC::SetWindowMode, add);
    if (auto* d = videoResolutionDropdown.Get())
        Listen(d->onValueChanged, this, &VideoSettingsPC::SetResolution, add);
    if (auto* d = verticalSyncDropdown.Get())
        Listen(d->onValueChanged, this, &VideoSettingsPC::SetVerticalSync, add);
    if (auto* d = fpsDropdown.Get()) Listen(d->onValueChanged, this, &VideoSettingsPC::SetFps, add);
    if (auto* d = shakesDropdown.Get())
        Listen(d->onValueChanged, this, &VideoSettingsPC::SetCameraShake, add);
    if (auto* d = antiAliasingDropdown.Get())
        Listen(d->onValueChanged, this, &VideoSettingsPC::SetAntiAliasing, add);
    if (auto* s = uiScaleSlider.Get()) Listen(s->onValueChanged, this, &VideoSettingsPC::SetUIScale, add);
    if (auto* s = uiOpacitySlider.Get()) Listen(s->onValueChanged, this, &VideoSettingsPC::SetUIOpacity, add);
    if (auto* s = conicSectionsCountSlider.Get())
        Listen(s->onValueChanged, this, &VideoSettingsPC::SetOrbitLinesCount, add);
}

}  // namespace Tavo
