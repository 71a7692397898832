#pragma once
#include "src/foundation/logging/MsgLogger.h"
#include "src/input/MenuScreen.h"

#include "engine/core/Ref.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Image;
class SceneObject;
class TextLabel;
class RectTransform;
}  // namespace engine

namespace Tavo {

// The shared message box: one text over a dark or a translucent background with a close button.
class MessageMenu : public MenuScreen, public MsgLogger {
public:
    static constexpr std::size_t kReportLength = 5000;  // UTF-16 code units kept of a report

    using TextFunction = std::function<std::string()>;

    // Template fields.
    engine::Ref<engine::SceneObject> holder;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::SceneObject> closeButtonBlack;
    engine::Ref<engine::SceneObject> closeButtonTranslucent;
    engine::Ref<engine::TextLabel> text;
    engine::Ref<engine::RectTransform> menuTransform;

    // Those of the message shown.
    std::function<void()> onClose;
    CloseMode closeMode = CloseMode::Current;

    void Open(TextFunction textFunction, std::function<void()> onCloseAction, CloseMode mode,
              bool withBackground, bool centerText);
    void Open(TextFunction textFunction, CloseMode mode, bool withBackground, bool centerText);
    ScreenFactory Create(TextFunction textFunction, std::function<void()> onCloseAction, CloseMode mode,
                         bool withBackground, bool centerText);
    void ShowReport(const std::string& report, std::function<void()> onCloseAction);

    void Log(std::string_view message) override;

    // The message sink the translations open: each logged text shows as a message whose close runs
    // `onCloseAction`.
    static std::shared_ptr<MsgLogger> MessageSink(std::function<void()> onCloseAction);
    // The report form for the translations: `ShowReport` of the shared message box; with no box to show
    // it, `onCloseAction` runs at once so nobody waits for ever.
    static void ReportSink(std::string report, std::function<void()> onCloseAction);
    // The text in the shared message box, closing itself only, at the main-thread queue's next step so it
    // shows over whatever opens meanwhile; at once when the run has no queue.
    static void QueueMessage(std::string text);
    // The shared message box (`Menu::read`), or a logger that drops everything when the scene has none.
    static MsgLogger& ReadOrNone();

    void OnOpen() override;
    void OnClose() override;
    CloseMode GetCloseMode() const override { return closeMode; }
    void Close() override;
    using MenuScreen::Open;
};

}  // namespace Tavo
