#pragma once
#include "src/input/Key.h"
#include "src/input/Screen.h"

#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace engine {
class SceneObject;
class TextLabel;
}  // namespace engine

namespace Tavo {

class ButtonPC;

// One rebindable key in the settings menu: a button showing the key that, when clicked, becomes a pausing
// screen capturing the next key pressed. The bound Key is changed in place, so actions registered with it
// follow at once.
class KeybindingElement : public Screen {
public:
    // Template fields.
    engine::Ref<ButtonPC> button;
    engine::Ref<engine::TextLabel> text;

    // `key` must outlive the element (it lives in the active bindings record). `holder` is shown while
    // capturing, since the settings menu hides it when covered.
    void Initialize(engine::SceneObject* holder, Key* key, const Key& defaultKey,
                    std::function<void()> onChange);
    void ResetToDefault();

    Key* BoundKey() const { return key_; }
    const Key& DefaultKey() const { return default_; }

    void ProcessInput() override;
    bool PauseWhileOpen() const override { return true; }
    void OnOpen() override;
    void OnClose() override;

private:
    void OpenCapture();
    engine::SceneObject* Holder() const;
    void ShowKey();
    void SetText(const std::string& value);

    engine::Ref<engine::SceneObject> holder_;
    Key* key_ = nullptr;
    Key default_;
    std::function<void()> onChange_;
    bool subscribed_ = false;
};

}  // namespace Tavo
