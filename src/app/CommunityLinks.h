#pragma once
#include "src/app/CommunityLinksData.h"
#include "src/foundation/io/SettingsBase.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Tavo {

// The web addresses of the game's pages, kept in the "CommunityLinks" settings file, and the home screen's
// buttons that lead to them: a button whose address is empty is hidden when the settings load.
class CommunityLinks : public SettingsBase<CommunityLinksData> {
public:
    using Data = CommunityLinksData;
    static constexpr std::string_view kFileName = "CommunityLinks";

    // Hidden when the web site has no address; may be absent.
    engine::Ref<engine::SceneObject> websiteButton;
    // Hidden while no community entry is shown in the current language, so it never opens an empty menu;
    // checked again on every change of language. May be absent.
    engine::Ref<engine::SceneObject> communityButton;

    // The settings file as it is now; the defaults when it is missing or unreadable (logged).
    static Data Read();
    // The community entries to show while `languageName` is current: those with an address, and of the
    // language-bound ones only those of that language. In their order.
    static std::vector<LinkEntry> VisibleEntries(const Data& links, std::string_view languageName);
    // The name of the language whose texts are current; the layers above the shell know it. English while
    // unset.
    static inline std::function<std::string()> currentLanguageName;
    static std::string CurrentLanguageName();
    // The entries the community menu lists now.
    static std::vector<LinkEntry> EntriesForCurrentLanguage(const Data& links);
    // Opens an https address with a host in the browser; anything else is refused with a log line, since
    // the address comes from a file or the remote configuration. True when the browser was asked.
    static bool OpenPage(std::string_view address);

protected:
    std::string FileName() const override { return std::string(kFileName); }
    void OnLoad() override;
    void OnStart() override;
    void Update() override;

private:
    void UpdateCommunityButton();
    std::string checkedLanguage_;  // the language the community button was last checked for
    bool hidCommunityButton_ = false;
};

}  // namespace Tavo
