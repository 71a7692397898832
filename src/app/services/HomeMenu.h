#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo {

// The home screen's manager; `main` is present only while the home scene is loaded.
class HomeMenu : public engine::Behaviour {
public:
    static inline engine::Ref<HomeMenu> main;

protected:
    void OnCreate() override;
};

}  // namespace Tavo
