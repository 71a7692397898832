#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tavo {

class BasicMenu;
class LoadMenu;
class LoadingMenu;
class MessageMenu;
class OptionsMenu;
class TextInputMenu;

// The registry of the shared menu screens: the most recently created component's menus are the ones
// everybody opens.
class Menu : public engine::Component {
public:
    static inline engine::Ref<MessageMenu> read;
    static inline engine::Ref<BasicMenu> settings;
    static inline engine::Ref<TextInputMenu> textInput;
    static inline engine::Ref<OptionsMenu> options;
    static inline engine::Ref<LoadingMenu> loading;
    static inline engine::Ref<LoadMenu> load;

    // Set on the template; copied into the statics when the component is created.
    engine::Ref<MessageMenu> readMenu;
    engine::Ref<BasicMenu> settingsMenu;
    engine::Ref<TextInputMenu> textInputMenu;
    engine::Ref<OptionsMenu> optionsMenu;
    engine::Ref<LoadingMenu> loadingMenu;
    engine::Ref<LoadMenu> loadMenu;

protected:
    void OnCreate() override;
};

}  // namespace Tavo
