#pragma once
#include "src/foundation/logging/MsgLogger.h"
#include "src/ui/widgets/ToastClip.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string_view>

namespace Tavo {

class TextAdapter;

// The game-wide toast: one text shown for the length of its clip in real time, then hidden.
class MsgDrawer : public engine::Behaviour, public MsgLogger {
public:
    static inline engine::Ref<MsgDrawer> main;

    // The toast while there is one; otherwise a logger that drops what it is told.
    static MsgLogger& MainOrNone();

    engine::Ref<TextAdapter> text;
    ToastClip msgAnimation;
    std::optional<ToastClip> msgAnimationBig;
    float startTime = -10;  // unscaled seconds

    void Log(std::string_view message) override;
    void Log(std::string_view message, bool big);
    // Ends the toast now, for a window that opens where it shows.
    void Hide();
    const ToastClip& currentAnimation() const {
        return big_ && msgAnimationBig ? *msgAnimationBig : msgAnimation;
    }

protected:
    void OnCreate() override;
    void Update() override;

private:
    void Step();

    bool big_ = false;
};

}  // namespace Tavo
