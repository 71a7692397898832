#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>

namespace Tavo {

// The home screen's manager; `main` is present only while the home scene is loaded.
class HomeMenu : public engine::Behaviour {
public:
    static inline engine::Ref<HomeMenu> main;

    // Opens the video tutorials; nothing until the home screen's tutorial list exists.
    static inline std::function<void()> OpenTutorials_Static = [] {};

protected:
    void OnCreate() override;
};

}  // namespace Tavo
