#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace Tavo {

class SharingRequester;
struct Blueprint;

// The build scene's sharing: uploads the current build for a link, downloads a shared one into the build.
// `main` is present while the build scene is loaded; the build manager holds it as its `downloadMenu`.
class SharingMenu : public engine::Behaviour {
public:
    static inline engine::Ref<SharingMenu> main;

    SharingMenu();
    ~SharingMenu() override;

    virtual void UploadRocket();
    void DownloadRocket(const std::string& rocketId);
    void OpenSharingMenu_PC();
    void AskForLink();
    void OnLinkEntered(const std::string& text);

    // Made with the menu; its login holds for the life of the build scene.
    std::unique_ptr<SharingRequester> requester;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // Into the build as one undo step; false when there is no build or the load threw (logged).
    static bool LoadDownloaded(Blueprint& blueprint);
};

}  // namespace Tavo
