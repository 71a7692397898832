/*
 * Shows one text at a time in a message box, by turning each request into a screen factory that
 * fills the box when it runs. Reports, logged texts and queued messages all go through Open, which
 * gets its factory from Create and hands it to the screen manager. The close action and close mode
 * are stored on the box itself, so they belong to whichever message was set up last. Closing hides
 * the box first and then runs that action.
 */
#include "src/ui/menus/MessageMenu.h"

#include "src/app/MainThreadQueue.h"
#include "src/input/ScreenManager.h"
#include "src/ui/menus/Menu.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace Tavo {

namespace {

class MessageSinkLogger : public MsgLogger {
public:
    explicit MessageSinkLogger(std::function<void()> onClose) : onClose_(std::move(onClose)) {}
    // The box is looked up on each call, so the logger holds no pointer that could go stale. With
    // no box the text is dropped and the close action runs at once, so a caller waiting for it
    // still goes on.
    void Log(std::string_view message) override {
        MessageMenu* menu = Menu::read.Get();
        if (!menu) {
            if (onClose_) onClose_();
            return;
        }
        // An owned copy, because the text function may run after the memory behind the view is
        // gone.
        std::string copy(message);
        menu->Open([copy] { return copy; }, onClose_, CloseMode::Current, true, true);
    }

private:
    std::function<void()> onClose_;
};

}  // namespace

void MessageMenu::Open(TextFunction textFunction, std::function<void()> onCloseAction, CloseMode mode,
                       bool withBackground, bool centerText) {
    ScreenManager* manager = ScreenManager::main.Get();
    if (!manager) {
        // No screen stack to show it on: the text goes to the log and whoever waits for the close goes on.
        if (textFunction) engine::Log::Warning("Message with no screen to show it: " + textFunction());
        if (onCloseAction) onCloseAction();
        return;
    }
    manager->OpenScreen(
        Create(std::move(textFunction), std::move(onCloseAction), mode, withBackground, centerText));
}

void MessageMenu::Open(TextFunction textFunction, CloseMode mode, bool withBackground, bool centerText) {
    Open(std::move(textFunction), nullptr, mode, withBackground, centerText);
}

ScreenFactory MessageMenu::Create(TextFunction textFunction, std::function<void()> onCloseAction,
                                  CloseMode mode, bool withBackground, bool centerText) {
    engine::Ref<MessageMenu> self(this);
    // Nothing on the box changes until the factory runs, so making one early doesn't disturb the
    // message on display. The captures are copied out rather than moved, so the factory can run
    // again and asks `textFunction` for its text each time.
    return [self, textFunction, onCloseAction, mode, withBackground, centerText]() -> Screen* {
        MessageMenu* menu = self.Get();
        if (!menu) return nullptr;
        if (engine::Image* image = menu->background.Get()) image->SetEnabled(withBackground);
        if (auto* black = menu->closeButtonBlack.Get()) black->SetActive(withBackground);
        if (auto* translucent = menu->closeButtonTranslucent.Get()) translucent->SetActive(!withBackground);
        if (engine::TextLabel* label = menu->text.Get()) {
            label->SetText(textFunction ? textFunction() : std::string());
            label->SetAlignment(centerText ? engine::TextAlignment::MiddleCenter
                                           : engine::TextAlignment::MiddleLeft);
        }
        menu->closeMode = mode;
        menu->onClose = onCloseAction;
        return menu;
    };
}

void MessageMenu::ShowReport(const std::string& report, std::function<void()> onCloseAction) {
    // The limit counts UTF-16 units while `substr` counts bytes, so the prefix length is converted
    // first. A report of 6000 ASCII letters is cut to 5000; a shorter one is kept whole.
    Open([report] { return report.substr(0, engine::Utf8::Utf16Prefix(report, kReportLength)); },
         std::move(onCloseAction), CloseMode::Current, true, true);
}

void MessageMenu::ReportSink(std::string report, std::function<void()> onCloseAction) {
    MessageMenu* menu = Menu::read.Get();
    if (!menu) {
        if (onCloseAction) onCloseAction();
        return;
    }
    menu->ShowReport(report, std::move(onCloseAction));
}

void MessageMenu::QueueMessage(std::string text) {
    // Looks the box up when the action runs, not when it is queued: if there is none by then, the
    // text is dropped.
    auto show = [text = std::move(text)] {
        if (MessageMenu* box = Menu::read.Get())
            box->Open([text] { return text; }, CloseMode::Current, true, true);
    };
    if (MainThreadQueue* queue = MainThreadQueue::main.Get())
        queue->QueueAction(std::move(show));
    else
        show();
}

void MessageMenu::Log(std::string_view message) {
    std::string copy(message);
    Open([copy] { return copy; }, nullptr, CloseMode::Current, true, true);
}

std::shared_ptr<MsgLogger> MessageMenu::MessageSink(std::function<void()> onCloseAction) {
    return std::make_shared<MessageSinkLogger>(std::move(onCloseAction));
}

void MessageMenu::OnOpen() {
    if (auto* h = holder.Get()) h->SetActive(true);
}

void MessageMenu::OnClose() {
    // Hidden before the action runs, or a message opened from within the action could be hidden
    // again here.
    if (auto* h = holder.Get()) h->SetActive(false);
    // Copied: the action may open another message, which replaces the stored one.
    if (std::function<void()> action = onClose) action();
}

void MessageMenu::Close() {
    // Every mode but Stack takes the base close, CloseMode::None included.
    if (closeMode == CloseMode::Stack)
        CloseStack();
    else
        MenuScreen::Close();
}

MsgLogger& MessageMenu::ReadOrNone() {
    // Static, so the returned reference stays valid after the call.
    static class : public MsgLogger {
    public:
        void Log(std::string_view) override {}
    } dropped;
    if (MessageMenu* box = Menu::read.Get()) return *box;
    return dropped;
}

}  // namespace Tavo
