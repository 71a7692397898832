#pragma once
#include "src/input/MenuScreen.h"
#include "src/ui/widgets/KeyboardType.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class SceneObject;
class TextLabel;
}  // namespace engine

namespace Tavo {

// A menu screen that edits one text, with a character limit, and reports the final text when it closes.
// Phones edit through the device's on-screen keyboard; desktop runs the hardware-keyboard step on the
// typed characters, with a blinking cursor and key repeat. Lengths count UTF-16 code units.
class MobileTextInput : public MenuScreen {
public:
    static constexpr float kRepeatDelay = 0.5f;      // real seconds before a held key repeats
    static constexpr float kRepeatInterval = 0.05f;  // real seconds between repeats
    static constexpr float kBlinkPeriod = 0.8f;      // real seconds; the bar shows in the second half

    engine::Ref<engine::SceneObject> holder;
    engine::Ref<engine::TextLabel> textField;
    bool toggleHolderActive = true;
    bool multiline = false;
    int characterLimit = 1000;
    KeyboardType keyboardType = KeyboardType::NamePhonePad;

    int cursorPosition = 0;
    // Null while closed.
    std::optional<std::u16string> text;
    std::function<void(const std::string&)> onInputFinished;

    // The buffer while open, else the text of `textField`.
    std::string Text() const;
    void SetText(const std::optional<std::string>& value);

    // Replaces another text input that is current.
    void Open() override;
    CloseMode GetCloseMode() const override { return CloseMode::None; }
    // The touch-keyboard step on phones, the hardware-keyboard step elsewhere.
    void ProcessInput() override;
    void TouchKeyboardStep();
    void HardwareKeyboardStep();

    void OnOpen() override;
    void OnClose() override;

private:
    enum class RepeatKind { Backspace, Left, Right };
    struct Repeat {
        engine::RoutineHandle handle;
        bool running = false;
    };

    void StartRepeat(RepeatKind kind);
    void StopRepeat(RepeatKind kind);
    engine::Routine RepeatRoutine(RepeatKind kind);
    // One repeat action; false once there is nothing left to do.
    bool RepeatStep(RepeatKind kind);
    void DeleteBeforeCursor();
    void ClampCursor();
    void ShowText(bool withCursor);

    // What the on-screen keyboard holds; it edits its own copy, the screen takes it each frame.
    std::u16string keyboardText_;
    bool keyboardOpen_ = false;
    Repeat repeats_[3];
};

}  // namespace Tavo
