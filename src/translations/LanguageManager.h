#pragma once
#include "src/translations/FieldReference.h"
#include "src/translations/LanguageReference.h"

#include "src/foundation/util/OrderedMap.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {
class Font;
class HttpClient;
struct HttpResponse;
}  // namespace engine

namespace Tavo {

class FilePath;
class FolderPath;
class I_LoadingScreen;
class MsgLogger;

// Knows which languages exist and loads one into the current translation. Three sources: the built-in
// English; languages named by a downloaded list ("links.txt"), whose files are downloaded and cached; and
// the player's own files in the custom translations folder, where an up-to-date English "Example.txt" is
// kept to start a translation from. Code that needs the list waits for it with RunAfterInitialization.
// Lives in the base scene; everything but the example writer runs on the main thread.
class LanguageManager : public engine::Behaviour {
public:
    static constexpr std::string_view kListFileName = "links.txt";
    static constexpr std::string_view kExampleFileName = "Example.txt";
    static constexpr std::string_view kExampleVersionMarker = "Translation_Example_Version";
    static constexpr int kListTimeoutMs = 2500;
    static constexpr int kLanguageTimeoutMs = 5000;
    static constexpr const char* kLoadingText = "Loading languages...";
    static constexpr const char* kNoInternetText = "Loading language failed: No internet";
    static constexpr const char* kFormatIssueText = "Could not load language, most likely a format issue";

    struct LanguageLink {
        std::string address;
        std::string displayName;
    };
    // Opens a message box showing what is logged to it; `onClose` runs once the player has closed it.
    using MessageBoxFactory = std::function<std::shared_ptr<MsgLogger>(std::function<void()> onClose)>;

    // Set with the scene object, before it starts:
    // Fonts a translation may pick by name through its `Font` entry.
    std::vector<std::shared_ptr<engine::Font>> fonts;
    // Where the language list is downloaded from. Empty: the list is never downloaded, only a cached one
    // is read.
    std::string languageListAddress;
    // The loading screen shown while the first list downloads; when none is set, an overlay of our own.
    std::shared_ptr<I_LoadingScreen> loadingScreen;
    // The shared message box; until the menus provide it, one that logs and closes at once.
    MessageBoxFactory openMessage;
    // Shows a long report (the message box's report form, which cuts it to a readable length) and runs
    // `onClose` once the player has closed it. None: the report goes to `openMessage` whole.
    using ReportOpener = std::function<void(std::string report, std::function<void()> onClose)>;
    ReportOpener showReport;
    // Null: engine::HttpClient::main().
    engine::HttpClient* http = nullptr;

    ~LanguageManager() override;

    // -1 while no list with a "ver:" line has been read.
    int listVersion = -1;
    // The downloaded list by language key, in list order.
    OrderedMap<std::string, LanguageLink> languageLinks;

    // The language list is settled: read, failed or skipped.
    bool IsInitialized() const { return isInitialized_; }
    // Runs the action at once when initialised, otherwise at the end of the frame in which that happens,
    // after the actions queued before it.
    void RunAfterInitialization(std::function<void()> action);

    // English first, then the downloaded languages in list order, then, when the custom folder holds any
    // file, an empty slot (none) followed by one entry per custom language file.
    std::vector<std::optional<LanguageReference>> GetAvailableLanguages() const;
    // The name to show for a language: its own for a custom one, the list's otherwise, "-" for a
    // downloaded language the list no longer names and "English" for no language.
    std::string GetDisplayName(const LanguageReference& language) const;

    // Loads the language into the current translation, then calls `callback`: true once it (or English in
    // its place) is current, false when it had to be downloaded and could not be. Messages for the player
    // go to `messages` (may be null).
    void LoadLanguage(const LanguageReference& language, std::shared_ptr<MsgLogger> messages,
                      std::function<void(bool)> callback);

    // Reads a language list text into `listVersion` and `languageLinks`. Lines without ";", unreadable
    // "ver:" lines and keys that could not be a file name of the cache are skipped.
    void ReadLanguageList(std::string_view text);
    // The key of a list line's address: its file name without extension.
    static std::string KeyFromAddress(std::string_view address);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    struct Handoff;

    void StartExampleWriter();
    engine::Routine RunPendingActions();
    void FetchLanguageList();
    void OnListDownloaded(const engine::HttpResponse& response);
    void SetInitialized();
    void RebuildLayouts();

    void LoadDownloadedLanguage(const std::string& key, std::shared_ptr<MsgLogger> messages,
                                std::function<void(bool)> callback);
    void CompleteDownloaded(bool success, std::optional<std::string> text,
                            std::shared_ptr<MsgLogger> messages, std::function<void(bool)> callback);
    void ApplyEnglish(const std::function<void(bool)>& callback);
    void ShowOutOfDateReport(const std::vector<FieldReference>& missing,
                             const std::vector<FieldReference>& unnecessary, std::function<void()> then);
    void OpenMessage(std::string text, std::function<void()> onClose);
    engine::HttpClient& Http() const;

    static FolderPath CacheFolder();
    static FolderPath CustomFolder();
    // Whether a name from outside (a list, the settings file) may name a file of the cache, respectively
    // of the custom folder: it stays inside and is none of the manager's own files there.
    bool IsSafeKey(const std::string& key) const;
    static bool IsSafeCustomName(const std::string& name);

    bool isInitialized_ = false;
    bool loadingOpen_ = false;
    std::vector<std::function<void()>> pendingActions;
    std::thread exampleWriter_;
    std::shared_ptr<Handoff> handoff_;
};

}  // namespace Tavo
