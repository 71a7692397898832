#pragma once
#include "src/foundation/logging/MsgLogger.h"
#include "src/ui/widgets/ToastClip.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tavo {

class TextAdapter;

// The game-wide toast: one text shown for the length of its clip in real time, then hidden. It keeps
// its place low in the middle of the screen, narrowed and moved sideways to stay clear of what the
// current scene says it must not cover; the text wraps in what is left.
class MsgDrawer : public engine::Behaviour, public MsgLogger {
public:
    static inline engine::Ref<MsgDrawer> main;
    // Adds the screen boxes in pixels that the toast keeps clear of; none while no scene gives any. Filled
    // into a list the toast keeps, so a toast on screen costs no allocation a frame.
    static inline std::function<void(std::vector<engine::Rect>&)> keepClearOf;
    // Room in canvas units: at the area's sides and beside what it keeps clear of. The room around the
    // text inside its box is the label's padding.
    static constexpr float kMargin = 16;
    static constexpr float kGap = 16;
    // Narrower than this the toast would be a column of single words: it keeps this width.
    static constexpr float kMinWidth = 240;

    // The toast while there is one; otherwise a logger that drops what it is told.
    static MsgLogger& MainOrNone();

    engine::Ref<TextAdapter> text;
    ToastClip msgAnimation;
    std::optional<ToastClip> msgAnimationBig;
    float startTime = -10;  // unscaled seconds

    void Log(std::string_view message) override;
    void Log(std::string_view message, bool big);
    // News of the world (a log, a challenge): shown now, or once no menu is open, so it never covers one.
    // News that waits is shown in the order it came, each after the toast before it has ended.
    void LogWhenInView(std::string_view message, bool big);
    // Forgets the news still waiting, for a scene that ends.
    void DropWaiting() { waiting_.clear(); }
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
    bool Showing() const;
    // The toast placed last is still on the same screen and clear of what it avoids.
    bool StillClear() const;
    const std::vector<engine::Rect>& KeepClear() const;
    // The text's width, height and sideways place for the clip's largest size.
    void Place();

    bool big_ = false;
    std::optional<engine::Vector2> templateSize_;
    std::optional<float> templateRise_;
    // What the toast keeps clear of, refilled when it checks its place.
    mutable std::vector<engine::Rect> keepClear_;
    std::optional<engine::Rect> placed_;  // screen box over the clip, at its final scale
    engine::Rect placedArea_;
    std::deque<std::pair<std::string, bool>> waiting_;
};

}  // namespace Tavo
