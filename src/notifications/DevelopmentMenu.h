#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo {

// The home screen's development news panel.
class DevelopmentMenu : public engine::Behaviour {
public:
    static inline engine::Ref<DevelopmentMenu> main;

    // Starts the news when the home screen starts; nothing until the news exist.
    void Initialize();

protected:
    void OnCreate() override;
};

}  // namespace Tavo
