/*
 * Gathers the languages a player can choose from and makes the chosen one current through
 * TranslationState. OnStart launches a thread that writes the example file and then fetches the
 * language list, from the network or from the cache; both routes end in SetInitialized, which lets
 * RunPendingActions release the waiting actions. LoadLanguage settles on built-in English, a
 * custom file or a downloaded language, and the last goes on through LoadDownloadedLanguage to
 * CompleteDownloaded. Download answers arrive on workers and reach the manager only through the
 * Handoff and the main-thread queue. A language that can't be read or found is replaced by
 * English.
 */
#include "src/translations/LanguageManager.h"

#include "src/foundation/util/NumberText.h"
#include "src/translations/ClosingMsgLogger.h"
#include "src/translations/TextLines.h"
#include "src/translations/TranslationSerializer.h"
#include "src/translations/TranslationState.h"

#include "src/app/AppVersion.h"
#include "src/app/I_LoadingScreen.h"
#include "src/app/LoadingOverlay.h"
#include "src/app/MainThreadQueue.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/logging/MsgLogger.h"

#include "engine/core/AsciiCase.h"
#include "engine/core/Handler.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineWaits.h"
#include "engine/device/HttpClient.h"
#include "engine/device/NetworkReachability.h"
#include "engine/render/text/Font.h"
#include "engine/ui/UI.h"

#include <charconv>
#include <chrono>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace Tavo {

// Carries results from workers to the main thread. Workers may outlive the manager, so they hold this
// instead: once the manager is gone it forgets the queue and drops what arrives.
struct LanguageManager::Handoff {
    // Guards `queue`. A worker keeps it locked from its null check until QueueAction returns, so
    // OnDestroy can't clear the pointer between the two.
    std::mutex mutex;
    MainThreadQueue* queue = nullptr;
};

namespace {

// Returns a view into the caller's text, so that text must outlive the result. " 12\r" gives "12",
// and a text of blanks alone gives an empty view.
std::string_view TrimBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// For the line "ver: 12" the caller passes " 12" and gets 12. No value means that the trimmed text
// is not a readable number, which callers must check for.
std::optional<int> ReadDecimal(std::string_view text) {
    return NumberText::ReadInt(TrimBlanks(text));
}

// `name` + ".txt" is a file directly inside `folder`: no separators, nothing that climbs out.
bool NamesAFileIn(const std::string& name, const FolderPath& folder) {
    // A zero character is refused because system calls take it as the end of a path, so the file
    // opened would not be the one checked.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return false;
    // The path is built and its folder compared with the wanted one, which also covers whatever
    // path handling makes of the name. A name that can't form a path counts as refused, so callers
    // get a plain no instead of an exception.
    try {
        return folder.GetFile(name + ".txt").GetFolder().ToString() == folder.ToString();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

// Destroying a std::thread that is still joinable ends the program. OnDestroy joins too; this
// covers a manager destroyed without it, and after a join joinable() is false, so the second check
// does nothing.
LanguageManager::~LanguageManager() {
    if (exampleWriter_.joinable()) exampleWriter_.join();
}

// The order matters: FetchLanguageList comes last because it reads the handoff's queue and may
// open the loading screen, so both must be set by then. When offline it settles the list before it
// returns.
void LanguageManager::OnStart() {
    handoff_ = std::make_shared<Handoff>();
    handoff_->queue = MainThreadQueue::main.Get();
    if (!loadingScreen) {
        auto overlay = std::make_shared<LoadingOverlay>(transform());
        overlay->SetText(kLoadingText);
        loadingScreen = std::move(overlay);
    }

    // A glyph the chosen font lacks comes from the first of the fonts that has it.
    if (!fonts.empty()) engine::Font::SetFallbacks(fonts);
    StartExampleWriter();
    TranslationState::onChange() += engine::Handler<>::Bind(this, &LanguageManager::RebuildLayouts);
    StartRoutine(RunPendingActions());
    FetchLanguageList();
}

// Cuts the ties made in OnStart, and copes with OnStart never having run, when `handoff_` is still
// null. An answer that comes later finds no queue and is dropped; an action already queued finds
// its Ref empty once the component is gone.
void LanguageManager::OnDestroy() {
    if (handoff_) {
        std::lock_guard lock(handoff_->mutex);
        handoff_->queue = nullptr;
    }
    TranslationState::onChange() -= engine::Handler<>::Bind(this, &LanguageManager::RebuildLayouts);
    // The fallbacks are shared by the whole engine, so they are cleared only while they are still
    // the ones set here. A list that someone else has set since stays in place.
    if (!fonts.empty() && engine::Font::fallbacks() == fonts) engine::Font::SetFallbacks({});
    // With the list request still under way, OnListDownloaded will not come to close the screen,
    // so it is closed here.
    if (loadingOpen_ && loadingScreen) loadingScreen->Close();
    loadingOpen_ = false;
    if (exampleWriter_.joinable()) exampleWriter_.join();
}

// Writes the English example again when the marker's text differs from kAppVersion or when either
// file is absent. Otherwise the player's folder is left untouched. A failure is logged and costs
// only the example.
void LanguageManager::StartExampleWriter() {
    // Paths are worked out here: the data folder comes from the environment, which only the main thread
    // reads. The worker shares nothing else with the game.
    std::optional<FilePath> example;
    std::optional<FilePath> marker;
    try {
        example = CustomFolder().GetFile(kExampleFileName);
        marker = FileLocations::GetMarkerFile(kExampleVersionMarker);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Can't keep the example translation file: ") + e.what());
        return;
    }
    // Everything is captured by value, so the thread needs neither this object nor the locals
    // above.
    exampleWriter_ = std::thread([example = *example, marker = *marker, version = std::string(kAppVersion)] {
        // Each failure names the file that failed.
        const FilePath* writing = &marker;
        // An exception that leaves a thread's function ends the program, so failures must be
        // caught in here.
        try {
            if (marker.FileExists() && marker.ReadText() == version && example.FileExists()) return;
            Tavo_Translation english = TranslationSerializer::CreateDefault();
            writing = &example;
            example.WriteText(TranslationSerializer::Export(english));
            writing = &marker;
            // The marker is written last. If writing the example throws, the marker keeps its old
            // text and the next start tries again.
            marker.WriteText(version);
        } catch (const std::exception& e) {
            engine::Log::Warning("Can't write " + writing->ToString() + ": " + e.what());
        }
    });
}

// Checks the flag once per frame, at its end, and finishes after one pass over the list.
engine::Routine LanguageManager::RunPendingActions() {
    while (!isInitialized_) co_await engine::FrameEnd{};
    // Nothing joins the list after this point: with isInitialized_ true, RunAfterInitialization
    // runs new actions directly, even when one of the actions below calls it.
    std::vector<std::function<void()>> actions = std::move(pendingActions);
    pendingActions.clear();
    for (std::function<void()>& action : actions) {
        // One waiter's failure must not keep the others waiting for ever.
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
        }
    }
}

// An action given after the list is settled but before that frame's end runs at once, ahead of
// those still queued. Run directly, its exception reaches the caller, while RunPendingActions logs
// those of queued actions. An empty function is ignored.
void LanguageManager::RunAfterInitialization(std::function<void()> action) {
    if (!action) return;
    if (isInitialized_)
        action();
    else
        pendingActions.push_back(std::move(action));
}

// Texts in another language take up different room, so the canvases are laid out anew whenever the
// translation changes.
void LanguageManager::RebuildLayouts() {
    engine::UI::UpdateAllCanvases();
}

FolderPath LanguageManager::CacheFolder() {
    return FileLocations::GetCachedTranslationsFolder();
}

FolderPath LanguageManager::CustomFolder() {
    return FileLocations::GetCustomTranslationsFolder();
}

engine::HttpClient& LanguageManager::Http() const {
    return http ? *http : engine::HttpClient::main();
}

// Settles the list in one of two ways: without a download, from the cache if there is one and
// before returning, or by a request that OnListDownloaded finishes later.
void LanguageManager::FetchLanguageList() {
    std::optional<FilePath> cache;
    try {
        cache = CacheFolder().GetFile(kListFileName);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("No cache for translations: ") + e.what());
    }
    const bool online = engine::NetworkReachability::IsReachable();
    // Without an address there is nothing to download: the same as being offline.
    if (!online || languageListAddress.empty() || !handoff_->queue) {
        if (online && !languageListAddress.empty())
            engine::Log::Error("The language list can't be downloaded without the main-thread queue");
        if (cache && cache->FileExists()) {
            try {
                ReadLanguageList(cache->ReadText());
            } catch (const std::exception& e) {
                engine::Log::Warning("Can't read " + cache->ToString() + ": " + e.what());
            }
        }
        // Set even when no list could be read; otherwise whoever waits in RunAfterInitialization
        // would never run.
        SetInitialized();
        return;
    }

    // The screen is opened only when no list has been cached yet; otherwise the download goes on
    // unseen. `loadingOpen_` records that this class opened the screen, so it closes only what it
    // opened.
    if (!(cache && cache->FileExists()) && loadingScreen) {
        loadingScreen->Open();
        loadingOpen_ = true;
    }
    // The worker holds the handoff, never this component, which may be gone when the answer comes.
    std::shared_ptr<Handoff> handoff = handoff_;
    engine::Ref<LanguageManager> self = this;
    // The answer is handled on a worker, which only passes `self` along. The Ref is turned into a
    // pointer inside the queued action, on the main thread, where the component can't vanish
    // between the check and the call.
    Http().Get(languageListAddress, std::chrono::milliseconds(kListTimeoutMs),
               [handoff, self](engine::HttpResponse response) {
                   std::lock_guard lock(handoff->mutex);
                   if (!handoff->queue) return;
                   handoff->queue->QueueAction([self, response = std::move(response)] {
                       if (LanguageManager* manager = self.Get()) manager->OnListDownloaded(response);
                   });
               });
}

// The list is read before it is cached, so a failed write loses only the copy for later starts.
void LanguageManager::OnListDownloaded(const engine::HttpResponse& response) {
    if (response.Succeeded()) {
        const std::string text = response.Text();
        ReadLanguageList(text);
        try {
            CacheFolder().GetFile(kListFileName).WriteText(text);
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("Can't cache the language list: ") + e.what());
        }
    } else {
        // The player sees no message (English and the custom languages are still offered); the log says why.
        engine::Log::Warning(
            "The language list could not be downloaded from " + languageListAddress + " (" +
            (response.error.empty() ? "status " + std::to_string(response.status) : response.error) + ")");
    }
    // Reached after success and failure alike, since the actions in RunPendingActions wait for it
    // in both cases.
    SetInitialized();
    if (loadingOpen_ && loadingScreen) loadingScreen->Close();
    loadingOpen_ = false;
}

void LanguageManager::SetInitialized() {
    isInitialized_ = true;
}

// "files/German.txt" gives "German", and "files/a.b.txt" gives "a.b" because only the last
// extension goes. An address that ends in "/" gives an empty key, which IsSafeKey refuses.
std::string LanguageManager::KeyFromAddress(std::string_view address) {
    const std::size_t slash = address.rfind('/');
    std::string_view name = slash == std::string_view::npos ? address : address.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

// Stricter than IsSafeCustomName, because files are written under these names. "LINKS" is refused
// since "LINKS.txt" equals the list's name but for case, and "a..b" is refused for its two dots.
bool LanguageManager::IsSafeKey(const std::string& key) const {
    // The cached list shares the folder: a language named after it would overwrite it.
    // Case is ignored for the list's own file: phones' file systems often ignore it.
    if (key.find("..") != std::string::npos || engine::AsciiCase::Equal(key + ".txt", kListFileName))
        return false;
    try {
        return NamesAFileIn(key, CacheFolder());
    } catch (const std::exception&) {
        return false;
    }
}

// Two dots inside a name, as in "v1..2", are no reason for refusal here, unlike in IsSafeKey.
// Separators and empty names are still turned down by NamesAFileIn.
bool LanguageManager::IsSafeCustomName(const std::string& name) {
    // Never written here, so only what the list leaves out: the example and the read-me, by exact name.
    if (name + ".txt" == kExampleFileName || name + ".txt" == "READ_ME.txt") return false;
    try {
        return NamesAFileIn(name, CustomFolder());
    } catch (const std::exception&) {
        return false;
    }
}

// Entries are added to what `languageLinks` already holds; nothing is cleared first. Two addresses
// with the same file name share one key, even if their folders differ.
void LanguageManager::ReadLanguageList(std::string_view text) {
    for (std::string_view line : TextLines::Split(text)) {
        if (line.substr(0, 4) == "ver:") {
            if (const std::optional<int> version = ReadDecimal(line.substr(4)))
                listVersion = *version;
            else
                engine::Log::Warning("Language list: unreadable version line \"" + std::string(line) + "\"");
            continue;
        }
        // A line is a display name, ";", an address, and optionally another ";" with text that is
        // ignored. In "Deutsch;files/German.txt;x" the separators are at 7 and 24, so the address
        // is the 24 - 7 - 1 = 16 characters from position 8. Without a second ";" the address runs
        // to the end of the line.
        const std::size_t first = line.find(';');
        if (first == std::string_view::npos) continue;  // an empty last line, for one
        const std::size_t second = line.find(';', first + 1);
        const std::string_view address =
            line.substr(first + 1, second == std::string_view::npos ? second : second - first - 1);
        const std::string key = KeyFromAddress(address);
        // The key later becomes the name of a file in the cache folder, so an unsuitable one is
        // kept out of the map altogether.
        if (!IsSafeKey(key)) {
            engine::Log::Warning("Language list: skipped \"" + std::string(line) + "\", its key \"" + key +
                                 "\" can't name a cached file");
            continue;
        }
        languageLinks.Set(key, LanguageLink{std::string(address), std::string(line.substr(0, first))});
    }
}

std::vector<std::optional<LanguageReference>> LanguageManager::GetAvailableLanguages() const {
    std::vector<std::optional<LanguageReference>> languages;
    languages.push_back(LanguageReference{"English", "English", false});
    for (const auto& [key, link] : languageLinks)
        languages.push_back(LanguageReference{key, link.displayName, false});

    // A failure while listing the folder keeps the entries gathered so far, so English and the
    // downloaded languages are still offered.
    try {
        std::vector<FilePath> files;
        for (const FilePath& file : CustomFolder().GetFiles()) files.push_back(file);
        if (!files.empty()) {
            languages.push_back(std::nullopt);
            for (const FilePath& file : files) {
                const std::string name = file.FileName();
                if (file.Extension() != "txt" || name == kExampleFileName || name == "READ_ME.txt") continue;
                const std::string key = file.FileNameWithoutExtension();
                // "Pirate.txt" is offered as "Pirate (Custom)". The key stays without the suffix
                // because LoadLanguage builds the file name from it.
                languages.push_back(LanguageReference{key, key + " (Custom)", true});
            }
        }
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Can't list the custom translations: ") + e.what());
    }
    return languages;
}

// A reference without a name matches no entry, since each one listed has a name, and so ends at
// "English". A name that is not found gives "-". The list is built anew on each call for a
// language that isn't custom, which reads the custom folder too.
std::string LanguageManager::GetDisplayName(const LanguageReference& language) const {
    if (language.custom) return language.displayName;
    for (const std::optional<LanguageReference>& available : GetAvailableLanguages())
        if (available && available->name == language.name) return available->displayName;
    return language.name ? "-" : "English";
}

void LanguageManager::ApplyEnglish(const std::function<void(bool)>& callback) {
    SetEnglish();
    if (callback) callback(true);
}

// Kept apart from ApplyEnglish for CompleteDownloaded, which needs English in place but must
// answer its callback with false, and only after a message is closed.
void LanguageManager::SetEnglish() {
    TranslationState::SetTranslation(TranslationState::kDefault, TranslationSerializer::CreateDefault());
    appliedLanguage_ = English();
}

// The callback gets true although the wanted language is not in use, because a usable translation
// is current. The reason goes to the log only; callers with something to tell the player use
// `messages` first.
void LanguageManager::FallBack(const LanguageReference& wanted, const std::string& why,
                               const std::function<void(bool)>& callback) {
    engine::Log::Warning("Language \"" + wanted.name.value_or("") + "\" is not applied, English is: " + why);
    ApplyEnglish(callback);
}

LanguageReference LanguageManager::English() {
    return LanguageReference{"English", "English", false};
}

void LanguageManager::LoadLanguage(const LanguageReference& language, std::shared_ptr<MsgLogger> messages,
                                   std::function<void(bool)> callback) {
    // No name at all and the name "English" both mean the built-in translation, which needs no
    // file and so skips the name check.
    const bool named = language.name && *language.name != "English";
    // The name may come from the settings file: one that could reach outside its folder, or onto the
    // manager's own files, is a language that isn't there.
    if (named && !(language.custom ? IsSafeCustomName(*language.name) : IsSafeKey(*language.name))) {
        FallBack(language, "its name can't name a language file", callback);
        return;
    }

    // What to do is settled inside the protection; callbacks run outside it, so a callback's own failure
    // never passes for a broken file.
    std::optional<TranslationSerializer::ParseResult> custom;
    std::string missingFile;
    bool downloaded = false;
    try {
        if (named) {
            if (language.custom) {
                const FilePath file = CustomFolder().GetFile(*language.name + ".txt");
                if (file.FileExists())
                    custom = TranslationSerializer::Parse(file.ReadText());
                else
                    missingFile = file.ToString();
            } else {
                // Only noted here; the download starts below, outside the try block.
                downloaded = true;
            }
        }
        // An empty file, or one of text that names no key at all, is no translation: reporting every key
        // as missing would only hide that.
        if (custom && custom->matched == 0)
            throw std::runtime_error("the file gives none of the translation's keys");
    } catch (const std::exception& e) {
        if (messages) messages->Log(kFormatIssueText);
        FallBack(language, std::string("its file can't be read (") + e.what() + ")", callback);
        return;
    }

    if (custom) {
        TranslationState::SetTranslation(TranslationState::kNonDefault, std::move(custom->translation));
        appliedLanguage_ = language;
        if (!custom->missing.empty() || !custom->unnecessary.empty())
            engine::Log::Warning("Custom translation \"" + *language.name + "\" is out of date: " +
                                 std::to_string(custom->missing.size()) + " keys missing, " +
                                 std::to_string(custom->unnecessary.size()) + " entries matching no key");
        // The translation is already current while the report is open; the callback alone waits
        // until it is closed. With nothing to report it runs at once.
        ShowOutOfDateReport(custom->missing, custom->unnecessary, [callback] {
            if (callback) callback(true);
        });
    } else if (downloaded) {
        LoadDownloadedLanguage(language, std::move(messages), std::move(callback));
    } else if (named) {
        FallBack(language, "its file " + missingFile + " does not exist", callback);
    } else {
        ApplyEnglish(callback);
    }
}

// Tries the cached copy first, then a download. A cached file holds the list version it was
// downloaded under on its first line and the translation after it. The caller must pass a language
// that has a name, as it is read without a check.
void LanguageManager::LoadDownloadedLanguage(const LanguageReference& language,
                                             std::shared_ptr<MsgLogger> messages,
                                             std::function<void(bool)> callback) {
    const std::string key = *language.name;
    std::optional<std::string> cachedText;
    try {
        const FilePath cached = CacheFolder().GetFile(key + ".txt");
        if (cached.FileExists()) {
            std::string text = cached.ReadText();
            std::string unified;
            unified.reserve(text.size());
            // Drops each "\r" that stands right before "\n", so "12\r\nA" becomes "12\nA". A lone
            // "\r" stays.
            for (std::size_t i = 0; i < text.size(); ++i)
                if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) unified += text[i];
            const std::size_t firstBreak = unified.find('\n');
            const std::string_view firstLine = std::string_view(unified).substr(0, firstBreak);
            const std::optional<int> version = ReadDecimal(firstLine);
            if (!version)
                throw std::runtime_error("cached file " + cached.ToString() + " has no version line");
            // With no list version known (-1) a cached copy of any version will do. Otherwise the
            // two must be equal: a copy marked 6 under list version 7 is downloaded again. A file
            // with a version line alone yields an empty text, which still counts as cached and
            // goes on to the parser.
            if (listVersion == -1 || *version == listVersion)
                cachedText = firstBreak == std::string::npos ? std::string() : unified.substr(firstBreak + 1);
        }
    } catch (const std::exception& e) {
        if (messages) messages->Log(kFormatIssueText);
        FallBack(language, std::string("its cached file can't be read (") + e.what() + ")", callback);
        return;
    }

    if (cachedText) {
        CompleteDownloaded(language, true, std::move(cachedText), std::move(messages), std::move(callback));
        return;
    }
    if (!engine::NetworkReachability::IsReachable()) {
        CompleteDownloaded(language, false, std::nullopt, std::move(messages), std::move(callback));
        return;
    }
    const LanguageLink* link = languageLinks.Find(key);
    if (!link) {
        // Success without a text tells CompleteDownloaded that the language is unknown, not that
        // the network failed. The callback then gets true with English, and no message box opens.
        CompleteDownloaded(language, true, std::nullopt, std::move(messages), std::move(callback));
        return;
    }
    // Read without the lock because `queue` is changed only on the main thread, where this runs
    // too.
    if (!handoff_ || !handoff_->queue) {
        engine::Log::Error("A language can't be downloaded without the main-thread queue");
        CompleteDownloaded(language, false, std::nullopt, std::move(messages), std::move(callback));
        return;
    }

    std::shared_ptr<Handoff> handoff = handoff_;
    engine::Ref<LanguageManager> self = this;
    // Runs later on the main thread, when the caller's references may be gone, so it holds its own
    // copies of the key and the language. It is mutable because it hands `messages` and `callback`
    // on by moving them, so it can run only once.
    auto finish = [self, key, language, messages = std::move(messages),
                   callback = std::move(callback)](engine::HttpResponse response) mutable {
        LanguageManager* manager = self.Get();
        // With the manager gone nothing is applied and the callback is not called.
        if (!manager) return;
        if (!response.Succeeded()) {
            manager->CompleteDownloaded(language, false, std::nullopt, std::move(messages),
                                        std::move(callback));
            return;
        }
        std::string text = response.Text();
        try {
            // Puts the list version on a line of its own before the text, as
            // LoadDownloadedLanguage expects: with version 7 the file starts with "7\n".
            manager->CacheFolder()
                .GetFile(key + ".txt")
                .WriteText(std::to_string(manager->listVersion) + "\n" + text);
        } catch (const std::exception& e) {
            // The language still applies; it is downloaded again next time.
            engine::Log::Warning("Can't cache the language " + key + ": " + e.what());
        }
        manager->CompleteDownloaded(language, true, std::move(text), std::move(messages),
                                    std::move(callback));
    };
    Http().Get(link->address, std::chrono::milliseconds(kLanguageTimeoutMs),
               [handoff, finish = std::move(finish)](engine::HttpResponse response) mutable {
                   std::lock_guard lock(handoff->mutex);
                   if (!handoff->queue) return;
                   handoff->queue->QueueAction(
                       [finish = std::move(finish), response = std::move(response)]() mutable {
                           finish(std::move(response));
                       });
               });
}

// Takes three outcomes. `success` false is a failed download and the one case where the callback
// gets false; success without a text is an unknown language; a text is parsed and applied. The
// last two answer true, with English if need be.
void LanguageManager::CompleteDownloaded(const LanguageReference& language, bool success,
                                         std::optional<std::string> text, std::shared_ptr<MsgLogger> messages,
                                         std::function<void(bool)> callback) {
    if (!success) {
        engine::Log::Warning("Language \"" + language.name.value_or("") +
                             "\" is not applied, English is: it could not be downloaded");
        // English is put in place before the box opens, so a translation is current while the
        // player reads the message.
        SetEnglish();
        OpenMessage(kNoInternetText, [callback = std::move(callback)] {
            if (callback) callback(false);
        });
        return;
    }
    if (!text) {
        FallBack(language, "it is neither cached nor named by the language list", callback);
        return;
    }
    std::optional<TranslationSerializer::ParseResult> parsed;
    try {
        parsed = TranslationSerializer::Parse(*text);
    } catch (const std::exception& e) {
        // Whoever waits still hears back, with English in place of the broken file.
        if (messages) messages->Log(kFormatIssueText);
        FallBack(language, std::string("its downloaded file can't be read (") + e.what() + ")", callback);
        return;
    }
    // What the parser lists as missing or unnecessary is not shown for a downloaded language; the
    // report is for the player's own files.
    TranslationState::SetTranslation(TranslationState::kNonDefault, std::move(parsed->translation));
    appliedLanguage_ = language;
    if (callback) callback(true);
}

// `then` runs at once when both lists are empty, otherwise when whoever shows the report calls it
// on closing. LoadLanguage relies on this to answer its callback.
void LanguageManager::ShowOutOfDateReport(const std::vector<FieldReference>& missing,
                                          const std::vector<FieldReference>& unnecessary,
                                          std::function<void()> then) {
    if (missing.empty() && unnecessary.empty()) {
        if (then) then();
        return;
    }
    std::string report =
        "Your custom translation is out of date\n(English will be used for missing translations)\n\n";
    // A list with no entries leaves out its title too. A field "Play" of the group "Menu" becomes
    // the line "Menu / Play".
    const auto list = [&report](const char* title, const std::vector<FieldReference>& references) {
        if (references.empty()) return;
        report += "\n";
        report += title;
        report += "\n";
        for (const FieldReference& reference : references)
            report += reference.group + " / " + reference.name + "\n";
    };
    list("Missing:", missing);
    list("Unnecessary:", unnecessary);
    if (showReport)
        showReport(std::move(report), std::move(then));
    else
        OpenMessage(std::move(report), std::move(then));
}

void LanguageManager::OpenMessage(std::string text, std::function<void()> onClose) {
    std::shared_ptr<MsgLogger> box = openMessage ? openMessage(onClose) : nullptr;
    // Without a box the waiter would never hear back.
    if (!box) box = std::make_shared<ClosingMsgLogger>(std::move(onClose));
    box->Log(text);
}

}  // namespace Tavo
