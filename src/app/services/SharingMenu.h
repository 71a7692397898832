#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo {

// The build scene's menu for sharing designs; `main` is present while it is loaded. Until sharing exists
// uploading does nothing.
class SharingMenu : public engine::Behaviour {
public:
    static inline engine::Ref<SharingMenu> main;

    virtual void UploadRocket() {}

protected:
    void OnCreate() override { main = this; }
};

}  // namespace Tavo
