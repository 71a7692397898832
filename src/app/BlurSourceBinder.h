#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo {

class BlurCapture;

// Keeps the translucent panels it serves blurring the picture of whichever camera is active: `source`
// follows the active camera's capture component; with no active camera it stays where it was.
class BlurSourceBinder : public engine::Behaviour {
public:
    engine::Ref<BlurCapture> source;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Bind();
};

}  // namespace Tavo
