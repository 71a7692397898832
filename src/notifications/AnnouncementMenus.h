#pragma once
#include "src/notifications/UpdateMode.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Texture;
}

namespace Tavo {

// The popups that show one notification: a video, an update with its patch notes, a piece of
// development news. Lives in the base scene.
class AnnouncementMenus : public engine::Behaviour {
public:
    using ImageDone = std::function<void(bool success, std::shared_ptr<engine::Texture> texture)>;

    static inline engine::Ref<AnnouncementMenus> main;

    void OpenVideo(const std::string& title, const std::string& pictureUrl, const std::string& videoLink,
                   int notificationId, bool fromPush);
    void OpenUpdate(const std::string& title, const std::string& patchNotes, UpdateMode mode,
                    int notificationId, bool fromPush);
    void OpenPeak(const std::string& title, const std::string& text, const std::string& pictureUrl,
                  int notificationId, bool fromPush);
    // True, and nothing is to open, when this notification opened less than 15 s ago.
    bool WasJustShown(int notificationId);

    // Fetches a picture; `done` runs on the main thread.
    static void LoadRemoteImage(const std::string& url, ImageDone done);

protected:
    void OnCreate() override;
};

}  // namespace Tavo
