/*
 * Starts a real LanguageManager in a headless scene, feeds it from a loopback HTTP server and a
 * scratch data folder, and checks which languages it offers, loads, caches or replaces with
 * English. The fixture plugs a recording HTTP client, a counting loading screen and a collector of
 * message boxes into the manager, then activates its object and steps one frame. Server replies,
 * cached files and the network state have to be laid out before that start, because start-up reads
 * them. Slower results arrive from other threads and show only after further frames. The current
 * translation and the reachability setting are static, so the fixture sets them again around each
 * test.
 */
#include "src/translations/LanguageManager.h"
#include "src/translations/TranslationSerializer.h"
#include "src/translations/TranslationState.h"

#include "src/app/AppVersion.h"
#include "src/app/I_LoadingScreen.h"
#include "src/app/MainThreadQueue.h"
#include "src/foundation/io/FileLocations.h"
#include "src/foundation/logging/StringLog.h"

#include "engine/core/Destroy.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/device/HttpClient.h"
#include "engine/device/NetworkReachability.h"
#include "engine/testing/HeadlessDriver.h"
#include "tools/loopback/LoopbackHttpServer.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/foundation/io/LogCounter.h"
#include "tests/translations/LanguageTestHelpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

using engine::SceneObject;
using engine::testing::LoopbackHttpServer;
using Tavo::FileLocations;
using Tavo::FilePath;
using Tavo::LanguageManager;
using Tavo::LanguageReference;
using Tavo::TranslationState;
using Tavo::testing::Cached;
using Tavo::testing::CurrentCancel;
using Tavo::testing::Custom;
using testing::ElementsAre;
using Reply = LoopbackHttpServer::Reply;
using namespace std::chrono_literals;

namespace {

// Forwards to the real client and notes what was asked for.
class RecordingHttp : public engine::HttpClient {
public:
    // One call as the manager made it; an empty timeout means that the caller passed none.
    struct Request {
        std::string url;
        std::optional<std::chrono::milliseconds> timeout;
    };
    // Notes the request and then hands it to the base class, so the download really runs. The
    // record takes a copy of the URL because the forwarding call moves the original away.
    void Get(std::string url, std::optional<std::chrono::milliseconds> timeout, Completion done) override {
        {
            // The lock covers the note alone. It is released before the base Get runs, so nothing
            // that call sets off has to wait for this mutex.
            std::lock_guard lock(mutex_);
            requests_.push_back({url, timeout});
        }
        HttpClient::Get(std::move(url), timeout, std::move(done));
    }
    // Returns a copy made under the lock, so a test can index into it while another thread adds
    // requests. Call it again to see newer ones.
    std::vector<Request> requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    std::mutex mutex_;
    std::vector<Request> requests_;
};

// Counts calls instead of showing anything: zero opens mean the player was not made to wait, and
// one open with one close means the screen came and went once.
class FakeLoadingScreen : public Tavo::I_LoadingScreen {
public:
    void Open() override { ++opened; }
    void Close() override { ++closed; }
    int opened = 0;
    int closed = 0;
};

// The message boxes a test saw; each stays open until the test closes it.
struct MessageBoxes {
    // The logger a message is written to when it goes to a box. It refers back to its owner, so
    // the MessageBoxes object must outlive each box it hands out.
    struct Box : Tavo::MsgLogger {
        Box(MessageBoxes& owner, std::function<void()> onClose) : owner(owner), onClose(std::move(onClose)) {}
        // The closer is recorded when text arrives, not when the box is made, so a box that is
        // never written to leaves no trace. Text and closer are added in pairs.
        void Log(std::string_view text) override {
            owner.texts.emplace_back(text);
            owner.closers.push_back(onClose);
        }
        MessageBoxes& owner;
        std::function<void()> onClose;
    };
    // The manager calls the returned function with the action to run once the player closes the
    // message. It captures `this`, so the MessageBoxes object must stay where it is while a
    // manager holds the factory.
    LanguageManager::MessageBoxFactory Factory() {
        return [this](std::function<void()> onClose) {
            return std::make_shared<Box>(*this, std::move(onClose));
        };
    }
    // Empties the list before it runs anything, since a callback may open another box and append
    // to `closers`, which would invalidate a loop over that vector. Such a new box stays open
    // until the next call. Empty callbacks are skipped.
    void CloseAll() {
        auto pending = std::move(closers);
        closers.clear();
        for (auto& close : pending)
            if (close) close();
    }
    std::vector<std::string> texts;
    std::vector<std::function<void()>> closers;
};

// A translation that gives a single key. Cancel is the text CurrentCancel reads back, so
// "Abbrechen" proves that this file was applied.
constexpr const char* kGermanFile = "[General]\nCancel=Abbrechen\n";

class LanguageManagerTest : public testing::Test {
protected:
    // The body runs after the members are built, so the driver exists by now, and the queue is in
    // the scene before any manager starts.
    LanguageManagerTest() { SceneObject::Create("Main Thread")->AddComponent<Tavo::MainThreadQueue>(); }
    void SetUp() override {
        engine::NetworkReachability::Set(true);
        English();
    }
    // Downloads are waited for first, since a completion still running on another thread could
    // touch members that are about to be destroyed. Passing nullopt then drops the network state a
    // test forced.
    void TearDown() override {
        http.WaitForAll();
        engine::NetworkReachability::Set(std::nullopt);
        English();
    }

    // A newly built table holds the English texts, so this undoes whatever language an earlier
    // load left in the static state.
    static void English() {
        TranslationState::SetTranslation(TranslationState::kDefault, Tavo::Tavo_Translation());
    }

    // A manager set up as the base scene would, then started in one frame.
    LanguageManager* Start(std::string address, const std::function<void(LanguageManager&)>& before = {}) {
        // The object stays inactive while the fields are filled, so the component can't start with
        // an empty address or another client. `before` runs in that gap too, for what must be
        // registered ahead of start-up. Activating the object and stepping one frame then performs
        // the start.
        managerObject = SceneObject::Create("Languages");
        managerObject->SetActive(false);
        auto* manager = managerObject->AddComponent<LanguageManager>();
        manager->languageListAddress = std::move(address);
        manager->http = &http;
        manager->loadingScreen = loading;
        manager->openMessage = boxes.Factory();
        if (before) before(*manager);
        managerObject->SetActive(true);
        driver.Step();
        return manager;
    }
    // A manager that never starts: for what needs no start-up.
    static LanguageManager* Idle() {
        // This manager has none of the fixture's client, loading screen or boxes, so use it only
        // for calls that need none of them, such as parsing a list or naming languages.
        SceneObject* object = SceneObject::Create("Idle Languages");
        object->SetActive(false);
        return object->AddComponent<LanguageManager>();
    }
    // Destruction happens at once, not at the end of a frame, so after this call a test can read
    // or replace the example file without racing its writer.
    void Stop() {
        engine::DestroyImmediate(managerObject);  // joins the example writer
        managerObject = nullptr;
    }

    // Gives false when the wait runs out, hence the ASSERT_TRUE around it wherever later lines
    // rely on the outcome.
    bool StepUntil(const std::function<bool()>& done) { return Tavo::testing::StepUntil(driver, done); }

    // Builds a language list that points at the loopback server. List("ver:3", {"fr"}) gives
    // "ver:3", a line break and "fr name;" followed by the server's address for /fr.txt, with no
    // line break at the end.
    std::string List(std::string_view version, std::vector<std::string> keys) const {
        std::string text(version);
        for (const std::string& key : keys) text += "\n" + key + " name;" + server.Url("/" + key + ".txt");
        return text;
    }

    // Loads and waits for the callback.
    std::optional<bool> Load(LanguageManager& manager, LanguageReference language,
                             std::shared_ptr<Tavo::MsgLogger> sink = nullptr) {
        std::optional<bool> result;
        manager.LoadLanguage(language, std::move(sink), [&result](bool ok) { result = ok; });
        // An open message box holds the callback back, so it ends the wait as well; otherwise the
        // loop would run into its time limit. The caller then gets nullopt, not false. Tests that
        // expect a message and still want the result pass a sink, which keeps the text out of the
        // boxes.
        StepUntil([&] { return result.has_value() || !boxes.closers.empty(); });
        return result;
    }

    engine::testing::ScopedDataFolder data;  // first made, last gone: everything below writes into it
    LoopbackHttpServer server;
    RecordingHttp http;
    engine::HeadlessDriver driver;
    std::shared_ptr<FakeLoadingScreen> loading = std::make_shared<FakeLoadingScreen>();
    MessageBoxes boxes;
    SceneObject* managerObject = nullptr;
};

// The display name is merely the key, so a test can tell a name taken from the list ("de name")
// from the one in the reference ("de").
LanguageReference Downloaded(const std::string& key) {
    return LanguageReference{key, key, false};
}

}  // namespace

TEST_F(LanguageManagerTest, OfflineStartReadsTheCachedList) {
    Cached("links.txt")
        .WriteText(
            "ver:7\r\nFrançais;http://files.invalid/fr.txt\r\nDeutsch;http://files.invalid/de.txt\r\n");
    engine::NetworkReachability::Set(false);
    LanguageManager* manager = Start(server.Url("/links.txt"));
    EXPECT_TRUE(manager->IsInitialized()) << "right after start-up";
    EXPECT_EQ(manager->listVersion, 7);
    const auto languages = manager->GetAvailableLanguages();
    // Only a lower bound, since the slots for custom languages may follow the three checked here.
    ASSERT_GE(languages.size(), 3u);
    EXPECT_EQ(languages[0], (LanguageReference{"English", "English", false}));
    EXPECT_EQ(languages[1], (LanguageReference{"fr", "Français", false}));
    EXPECT_EQ(languages[2], (LanguageReference{"de", "Deutsch", false}));
    EXPECT_TRUE(http.requests().empty());
    EXPECT_EQ(loading->opened, 0);
}

// The empty entry, written as "|", separates the built-in and downloaded languages from the
// player's own files. With no cached list nothing stands between English and that slot.
TEST_F(LanguageManagerTest, OfflineWithoutACacheOffersEnglishAndCustomOnly) {
    engine::NetworkReachability::Set(false);
    Custom("Mine.txt").WriteText(kGermanFile);
    LanguageManager* manager = Start(server.Url("/links.txt"));
    EXPECT_TRUE(manager->IsInitialized());
    std::vector<std::string> names;
    for (const auto& language : manager->GetAvailableLanguages())
        names.push_back(language ? *language->name : "|");
    EXPECT_THAT(names, ElementsAre("English", "|", "Mine"));
}

// An empty address is the offline road: nobody waiting on the list is kept waiting.
TEST_F(LanguageManagerTest, EmptyAddressSettlesAtStart) {
    std::vector<std::string> order;
    // Both callbacks are registered while the object is still inactive, so they have to be queued.
    // The network counts as reachable here, which leaves the empty address as the sole reason that
    // no request is made.
    LanguageManager* manager = Start("", [&](LanguageManager& m) {
        m.RunAfterInitialization([&] { order.push_back("first"); });
        m.RunAfterInitialization([&] { order.push_back("second"); });
    });
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_THAT(order, ElementsAre("first", "second")) << "at the end of the frame that settled the list";
    // Once the list is settled the callback runs inside the call itself; no frame is stepped
    // before the next check.
    manager->RunAfterInitialization([&] { order.push_back("at once"); });
    EXPECT_THAT(order, ElementsAre("first", "second", "at once"));
    driver.StepFrames(3);
    EXPECT_EQ(order.size(), 3u) << "each runs once";
    EXPECT_TRUE(http.requests().empty());
}

TEST_F(LanguageManagerTest, OnlineStartDownloadsAndCachesTheList) {
    const std::string list = List("ver:3", {"fr", "de"});
    // The delay of 200 ms outlasts the single frame that Start steps, so the checks right after it
    // see the manager while its download is still under way.
    server.Serve("/links.txt", Reply::Slow(list, 200ms));
    bool ran = false;
    LanguageManager* manager = Start(
        server.Url("/links.txt"), [&](LanguageManager& m) { m.RunAfterInitialization([&] { ran = true; }); });
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_EQ(loading->opened, 1) << "no cached list: the player waits";
    EXPECT_FALSE(ran);

    // Waits for the queued callback rather than for IsInitialized, because callbacks run at the
    // end of the settling frame and the checks below need both to be done.
    ASSERT_TRUE(StepUntil([&] { return ran; }));
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(loading->closed, 1);
    ASSERT_EQ(http.requests().size(), 1u);
    EXPECT_EQ(http.requests()[0].url, server.Url("/links.txt"));
    // The list gets 2.5 seconds, half of what a language file is allowed, since the player may be
    // looking at the loading screen meanwhile.
    EXPECT_EQ(http.requests()[0].timeout, 2500ms);
    // The cache holds the text exactly as received, version line included, so an offline start can
    // parse it the same way.
    EXPECT_EQ(Cached("links.txt").ReadText(), list);
    EXPECT_EQ(manager->listVersion, 3);
    EXPECT_EQ(manager->GetDisplayName(Downloaded("de")), "de name");
}

// A cached list changes only whether the loading screen opens. Its "Old" entry must not be merged
// into the downloaded one, and the cached file is replaced.
TEST_F(LanguageManagerTest, ACachedListSparesTheLoadingScreen) {
    Cached("links.txt").WriteText("Old;http://files.invalid/old.txt");
    server.Serve("/links.txt", List("ver:1", {"fr"}));
    LanguageManager* manager = Start(server.Url("/links.txt"));
    ASSERT_TRUE(StepUntil([&] { return manager->IsInitialized(); }));
    EXPECT_EQ(loading->opened, 0);
    EXPECT_EQ(manager->languageLinks.Find("old"), nullptr) << "online, the download is the list";
    EXPECT_NE(manager->languageLinks.Find("fr"), nullptr);
    EXPECT_EQ(Cached("links.txt").ReadText(), List("ver:1", {"fr"}));
}

// A 404 settles the list just as a success does, so the manager becomes initialized with no links
// and its version stays at -1. The cached list survives for a later offline start.
TEST_F(LanguageManagerTest, AFailedDownloadLeavesEnglishAndTheCacheAlone) {
    Cached("links.txt").WriteText("ver:2\nFrançais;http://files.invalid/fr.txt");
    Cached("fr.txt").WriteText("2\n" + std::string(kGermanFile));
    server.Serve("/links.txt", Reply::Status(404, "gone"));
    LanguageManager* manager = Start(server.Url("/links.txt"));
    ASSERT_TRUE(StepUntil([&] { return manager->IsInitialized(); }));
    EXPECT_TRUE(manager->languageLinks.empty()) << "the cached list is not read after a failed download";
    EXPECT_EQ(manager->listVersion, -1);
    EXPECT_EQ(Cached("links.txt").ReadText(), "ver:2\nFrançais;http://files.invalid/fr.txt");
    // "-" is the display name of a downloaded language that the list doesn't know, even if a
    // cached file for it exists.
    EXPECT_EQ(manager->GetDisplayName(Downloaded("fr")), "-");

    // The saved language still loads from its cache: -1 accepts any cached version.
    EXPECT_EQ(Load(*manager, Downloaded("fr")), true);
    EXPECT_EQ(CurrentCancel(), "Abbrechen");
}

// Feeds text straight to the parser, without a server or start-up. Each case gives the text, then
// the expected version and the keys and names in list order.
TEST_F(LanguageManagerTest, ListLines) {
    struct Case {
        const char* what;
        std::string text;
        int version;
        std::vector<std::string> keys;
        std::vector<std::string> names;
    };
    // The name is what stands before the first semicolon. The key is the last part of the address
    // without its extension, so the dots in ".../1.5.3/fr.txt" don't matter and the key is "fr".
    // The version stays -1 unless a "ver:" line holds a number. A key that is empty or contains
    // two dots in a row or a backslash drops its line: "...txt" leaves "..", and even "a..b" goes.
    const Case cases[] = {
        {"version, name and address",
         "ver:7\nFrançais;https://h.invalid/master/1.5.3/fr.txt",
         7,
         {"fr"},
         {"Français"}},
        {"text after a second ; is not the address",
         "Deutsch;https://h.invalid/de.txt;notes",
         -1,
         {"de"},
         {"Deutsch"}},
        {"a later line replaces and keeps the place",
         "A;http://h/a.txt\nB;http://h/b.txt\nA again;http://h/a.txt",
         -1,
         {"a", "b"},
         {"A again", "B"}},
        {"lines without ; are skipped", "ver:2\n\nno separator\nC;http://h/c.txt\n", 2, {"c"}, {"C"}},
        {"an unreadable version is ignored", "ver:seven\nC;http://h/c.txt", -1, {"c"}, {"C"}},
        {"an address without extension", "Plain;http://h/plain", -1, {"plain"}, {"Plain"}},
        {"keys that could leave the cache are skipped",
         "Up;http://h/a..b.txt\nBack;http://h/a\\..\\..\\evil.txt\nDots;http://h/...txt\nEmpty;http://h/\n"
         "Hidden;http://h/%2e%2e/..x.txt\nGood;http://h/good.txt",
         -1,
         {"good"},
         {"Good"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new manager for each case, so neither the version nor the links of the case before can
        // show up in this one.
        LanguageManager& manager = *Idle();
        manager.ReadLanguageList(c.text);
        EXPECT_EQ(manager.listVersion, c.version);
        std::vector<std::string> keys, names;
        // The links are walked in the order their keys first appeared. That is why "A again" is
        // found in front of "B" although its line comes last.
        for (const auto& [key, link] : manager.languageLinks) {
            keys.push_back(key);
            names.push_back(link.displayName);
        }
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(names, c.names);
    }
}

// A hostile list names nothing the game would write outside its cache.
TEST_F(LanguageManagerTest, AHostileListWritesNothingOutsideTheCache) {
    // Only a forward slash splits the address, so the first key is "..%2F..%2Fevil" and the second
    // "..\..\..\escape". Both are dropped while the list is read, and the third line is still
    // accepted.
    server.Serve("/links.txt", "Evil;" + server.Url("/..%2F..%2Fevil.txt") + "\nTraversal;" +
                                   server.Url("/x/..\\..\\..\\escape.txt") + "\nGood;" +
                                   server.Url("/good.txt"));
    server.Serve("/good.txt", kGermanFile);
    LanguageManager* manager = Start(server.Url("/links.txt"));
    ASSERT_TRUE(StepUntil([&] { return manager->IsInitialized(); }));
    ASSERT_EQ(manager->languageLinks.size(), 1u);
    EXPECT_NE(manager->languageLinks.Find("good"), nullptr);
    for (const char* hostile : {"..%2F..%2Fevil", "..\\..\\..\\escape"})
        EXPECT_EQ(Load(*manager, Downloaded(hostile)), true) << "not in the list: English";
    EXPECT_EQ(Load(*manager, Downloaded("good")), true);
    EXPECT_EQ(CurrentCancel(), "Abbrechen");
    EXPECT_EQ(server.Requests("/good.txt"), 1);
    // Loading the two dropped names must not cause a request either: one request is for the list,
    // the other for good.txt.
    EXPECT_EQ(server.TotalRequests(), 2) << "only the list and the good file";
    // Searches the whole data folder for the first name. The second would climb three folders up,
    // so it is looked for beside the data folder instead.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.path()))
        EXPECT_EQ(entry.path().filename().string().find("evil"), std::string::npos) << entry.path();
    EXPECT_FALSE(std::filesystem::exists(data.path().parent_path() / "escape.txt"));
}

// A cached language starts with a line holding the list version it was downloaded for, and the
// translation follows. With the list at 7, "fr" cached as 7 is used without a request, while "de"
// cached as 6 is fetched again and stored with a new first line.
TEST_F(LanguageManagerTest, DownloadedLanguagesAndTheirCache) {
    server.Serve("/links.txt", List("ver:7", {"fr", "de", "it"}));
    server.Serve("/fr.txt", kGermanFile);
    server.Serve("/de.txt", "[General]\nCancel=Neu geladen\n");
    Cached("fr.txt").WriteText("7\r\n[General]\r\nCancel=Aus dem Cache\r\n");
    Cached("de.txt").WriteText("6\n[General]\nCancel=Veraltet\n");
    LanguageManager* manager = Start(server.Url("/links.txt"));
    ASSERT_TRUE(StepUntil([&] { return manager->IsInitialized(); }));

    EXPECT_EQ(Load(*manager, Downloaded("fr")), true);
    EXPECT_EQ(CurrentCancel(), "Aus dem Cache") << "the cached version matches the list";
    EXPECT_EQ(TranslationState::currentName(), "Non-Default");
    EXPECT_EQ(server.Requests("/fr.txt"), 0);

    EXPECT_EQ(Load(*manager, Downloaded("de")), true);
    EXPECT_EQ(CurrentCancel(), "Neu geladen") << "version 6 of a version-7 list is downloaded again";
    EXPECT_EQ(Cached("de.txt").ReadText(), "7\n[General]\nCancel=Neu geladen\n");
    // Request 0 was the list, so the download of "de" is request 1; "fr" added none.
    ASSERT_EQ(http.requests().size(), 2u);
    EXPECT_EQ(http.requests()[1].url, server.Url("/de.txt"));
    EXPECT_EQ(http.requests()[1].timeout, 5000ms);

    EXPECT_EQ(Load(*manager, Downloaded("unlisted")), true)
        << "not in the list, not cached: English, quietly";
    EXPECT_EQ(TranslationState::currentName(), "Default");
    EXPECT_TRUE(boxes.texts.empty());
}

// "fr" is listed but not cached, so it can come only from the network. Both ways of failing, no
// connection and a reply with status 500, must look the same to the player and to the caller.
TEST_F(LanguageManagerTest, NoInternetShowsTheMessageAndReportsFalseWhenClosed) {
    struct Case {
        const char* what;
        bool online;
    };
    const Case cases[] = {{"offline", false}, {"download fails", true}};
    server.Serve("/links.txt", List("ver:1", {"fr"}));
    server.Serve("/fr.txt", Reply::Status(500, "broken"));
    LanguageManager* manager = Start(server.Url("/links.txt"));
    ASSERT_TRUE(StepUntil([&] { return manager->IsInitialized(); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::NetworkReachability::Set(c.online);
        // The non-default slot is made current first; otherwise "Default" below could simply be
        // left over from before the load.
        TranslationState::SetTranslation(TranslationState::kNonDefault, Tavo::Tavo_Translation());
        boxes.texts.clear();
        std::optional<bool> result;
        // Calls the manager directly because the result has to be looked at twice, before and
        // after the box is closed.
        manager->LoadLanguage(Downloaded("fr"), nullptr, [&](bool ok) { result = ok; });
        ASSERT_TRUE(StepUntil([&] { return !boxes.closers.empty(); }));
        EXPECT_THAT(boxes.texts, ElementsAre("Loading language failed: No internet"));
        EXPECT_EQ(TranslationState::currentName(), "Default");
        EXPECT_FALSE(result.has_value()) << "the callback waits for the message";
        // Closing runs the callback within this call, so the result is there without another
        // frame. It also empties `closers`, which the wait in the next case relies on.
        boxes.CloseAll();
        EXPECT_EQ(result, false);
    }
}

// Broken text from the cache or a download: the caller hears "true", with English and a message.
TEST_F(LanguageManagerTest, ALanguageFileThatCannotBeReadFallsBackToEnglish) {
    // The first two are served by the server and the last two come from the cache. "badcache"
    // fails at its version line, whereas "badini" has the right version, 4, and fails only at the
    // unclosed section header.
    server.Serve("/links.txt", List("ver:4", {"broken", "garbled", "badcache", "badini"}));
    server.Serve("/broken.txt", "[General\nCancel=x");
    server.Serve("/garbled.txt", "[[[\nCancel=x");
    Cached("badcache.txt").WriteText("not a number\n[General]\nCancel=x");
    Cached("badini.txt").WriteText("4\n[General\nCancel=x");
    LanguageManager* manager = Start(server.Url("/links.txt"));
    ASSERT_TRUE(StepUntil([&] { return manager->IsInitialized(); }));

    for (const char* key : {"broken", "garbled", "badcache", "badini"}) {
        SCOPED_TRACE(key);
        TranslationState::SetTranslation(TranslationState::kNonDefault, Tavo::Tavo_Translation());
        // The sink receives the message, so no box holds the callback back and Load can return the
        // result.
        auto sink = std::make_shared<Tavo::StringLog>();
        EXPECT_EQ(Load(*manager, Downloaded(key), sink), true);
        EXPECT_EQ(TranslationState::currentName(), "Default");
        EXPECT_EQ(sink->Text(), "Could not load language, most likely a format issue\n");
    }
}

// "Mine" gives one known key and one unknown one, so its report has both a missing and an
// unnecessary part. "Complete" is the export of the English table and leaves nothing to report. A
// partial translation is still applied.
TEST_F(LanguageManagerTest, CustomLanguagesReportWhatIsOutOfDate) {
    Custom("Mine.txt").WriteText("[General]\nCancel=Meins\nNoSuchKey=x\n");
    Tavo::Tavo_Translation english;
    Custom("Complete.txt").WriteText(Tavo::TranslationSerializer::Export(english));
    LanguageManager* manager = Start("");

    std::optional<bool> result;
    // No frame is stepped before the next check, so a custom file must be read and applied within
    // the call.
    manager->LoadLanguage({"Mine", "Mine (Custom)", true}, nullptr, [&](bool ok) { result = ok; });
    EXPECT_EQ(CurrentCancel(), "Meins");
    ASSERT_EQ(boxes.texts.size(), 1u);
    const std::string& report = boxes.texts[0];
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    // Missing keys appear in table order as group and key; Cancel would stand just before Close if
    // it were missing.
    EXPECT_EQ(report.rfind(
                  "Your custom translation is out of date\n(English will be used for missing translations)\n"
                  "\n\nMissing:\nNone / None\nNone / Font\nGeneral / Close\n",
                  0),
              0u)
        << report.substr(0, 300);
    EXPECT_EQ(report.find("General / Cancel"), std::string::npos) << "Cancel is given";
    EXPECT_TRUE(report.ends_with("\n\nUnnecessary:\nGeneral / NoSuchKey\n"))
        << report.substr(report.size() - 100);
    EXPECT_FALSE(result.has_value()) << "the callback follows the report's closing";
    boxes.CloseAll();
    EXPECT_EQ(result, true);

    // Cleared before each further load, so a value found afterwards can't be the answer to the
    // previous one.
    result.reset();
    manager->LoadLanguage({"Complete", "Complete (Custom)", true}, nullptr, [&](bool ok) { result = ok; });
    EXPECT_EQ(result, true) << "nothing to report: at once";
    EXPECT_TRUE(boxes.closers.empty());

    result.reset();
    // The file doesn't exist, as when a saved choice was deleted since. The caller still hears
    // true, but English applies.
    manager->LoadLanguage({"Deleted", "Deleted (Custom)", true}, nullptr, [&](bool ok) { result = ok; });
    EXPECT_EQ(result, true);
    EXPECT_EQ(TranslationState::currentName(), "Default");
}

// An empty file, or text that gives none of the table's keys, is no translation: one format message and
// a log line, never an out-of-date report listing every key.
TEST_F(LanguageManagerTest, ACustomFileThatIsNoTranslationGetsTheFormatMessage) {
    // The second text is built with its length, 30, because it contains zero bytes at which a
    // plain C string would end; those 30 bytes run up to "none of it". The third is well-formed
    // and even has a General section, but gives no key of the table.
    const std::pair<const char*, std::string> files[] = {
        {"Empty", ""},
        {"Garbage", std::string("\x89PNG\r\n\x1a\n\0\0garbage = none of it; a key\n", 30)},
        {"Foreign", "[Settings]\nvolume=3\n[General]\nNoSuchKey=1\n"},
    };
    LanguageManager* manager = Start("");
    for (const auto& [name, text] : files) {
        SCOPED_TRACE(name);
        Custom(std::string(name) + ".txt").WriteText(text);
        TranslationState::SetTranslation(TranslationState::kNonDefault, Tavo::Tavo_Translation());
        // Created anew in the loop, so its text belongs to this load and not to an earlier file.
        Tavo::testing::LogCounter log;
        auto sink = std::make_shared<Tavo::StringLog>();
        EXPECT_EQ(Load(*manager, {name, std::string(name) + " (Custom)", true}, sink), true);
        EXPECT_TRUE(boxes.texts.empty()) << "an out-of-date report for a file that is no translation";
        EXPECT_EQ(sink->Text(), "Could not load language, most likely a format issue\n");
        EXPECT_EQ(TranslationState::currentName(), "Default");
        EXPECT_THAT(log.text(), ::testing::HasSubstr("\"" + std::string(name) + "\" is not applied"));
        EXPECT_EQ(manager->AppliedLanguage().name, "English");
        // The checks above don't stop the loop when they fail, so stray boxes are cleared here to
        // keep one bad file from failing the next.
        boxes.CloseAll();
        boxes.texts.clear();
    }
}

// What is applied after each load, and why the log says a choice fell back.
TEST_F(LanguageManagerTest, TheAppliedLanguageAndWhyAChoiceFellBack) {
    struct Case {
        LanguageReference language;
        const char* applied;  // its name; English for a fall-back
        const char* logged;   // in the log, or empty
    };
    const Case cases[] = {
        {{"Mine", "Mine (Custom)", true}, "Mine", "\"Mine\" is out of date: "},
        {{"Deleted", "Deleted (Custom)", true},
         "English",
         "\"Deleted\" is not applied, English is: its file"},
        {Downloaded("de"), "de", ""},
        {Downloaded("never"), "English", "\"never\" is not applied, English is: it is neither cached nor"},
        {{"English", "English", false}, "English", ""},
    };
    Custom("Mine.txt").WriteText("[General]\nCancel=Meins\n");
    // The address is empty, so the list version is -1 and the cached version 1 is accepted as it
    // is.
    Cached("de.txt").WriteText("1\n" + std::string(kGermanFile));
    LanguageManager* manager = Start("");
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.language.name);
        Tavo::testing::LogCounter log;
        std::optional<bool> result;
        manager->LoadLanguage(c.language, nullptr, [&result](bool ok) { result = ok; });
        boxes.CloseAll();  // the out-of-date report, for "Mine"
        EXPECT_EQ(result, true);
        EXPECT_EQ(manager->AppliedLanguage().name, c.applied);
        // An empty string means the load must log nothing at all: a plain success and choosing
        // English are both silent.
        if (*c.logged)
            EXPECT_THAT(log.text(), ::testing::HasSubstr(c.logged));
        else
            EXPECT_EQ(log.text(), "");
    }
}

TEST_F(LanguageManagerTest, CustomFilesInTheList) {
    struct Case {
        const char* what;
        std::vector<std::string> files;
        std::vector<std::string> names;  // "|" for the empty slot
    };
    // The slot after English is there even when no custom language follows. Example.txt and
    // READ_ME.txt are left out by name, while Caps.TXT and notes.md lack the exact ending ".txt".
    const Case cases[] = {
        {"only the example", {"Example.txt"}, {"English", "|"}},
        {"custom files in name order",
         {"b.txt", "a.txt", "READ_ME.txt", "Caps.TXT", "notes.md"},
         {"English", "|", "a", "b"}},
    };
    engine::NetworkReachability::Set(false);
    Start("");
    Stop();  // the example writer is done and joined: the folder holds only what each case puts there
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is removed before each case, so the files of the previous one, and the
        // example written at start-up, don't count.
        FileLocations::GetCustomTranslationsFolder().DeleteFolder();
        for (const std::string& file : c.files) Custom(file).WriteText("[General]\n");
        std::vector<std::string> names;
        // The manager is never started, so its list must come from looking into the folder during
        // this call.
        for (const auto& language : Idle()->GetAvailableLanguages()) {
            names.push_back(language ? *language->name : "|");
            if (language && language->custom) {
                EXPECT_EQ(language->displayName, *language->name + " (Custom)");
            }
        }
        EXPECT_EQ(names, c.names);
    }
}

TEST_F(LanguageManagerTest, DisplayNames) {
    LanguageManager& manager = *Idle();
    manager.ReadLanguageList("Français;http://h/fr.txt");
    struct Case {
        LanguageReference language;
        const char* expected;
    };
    // For a downloaded language the list decides, so "stale" gives way to "Français", and an
    // unlisted one becomes "-". No name at all counts as English. A custom language isn't in the
    // list and keeps the display name it carries.
    const Case cases[] = {
        {{"fr", "stale", false}, "Français"},
        {{"gone", "Gone", false}, "-"},
        {{std::nullopt, "", false}, "English"},
        {{"English", "", false}, "English"},
        {{"Mine", "Mine (Custom)", true}, "Mine (Custom)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manager.GetDisplayName(c.language), c.expected) << c.language.name.value_or("none");
}

// The marker file remembers the app version the example was written for. Each Start and Stop pair
// is one run of the game, with the writer finished before the files are compared.
TEST_F(LanguageManagerTest, TheExampleFileIsKeptCurrent) {
    const FilePath example = Custom("Example.txt");
    const FilePath marker = FileLocations::GetMarkerFile("Translation_Example_Version");
    Tavo::Tavo_Translation english;
    const std::string exported = Tavo::TranslationSerializer::Export(english);

    Start("");
    Stop();
    EXPECT_EQ(example.ReadText(), exported);
    EXPECT_EQ(marker.ReadText(), Tavo::kAppVersion);

    // The marker still equals the app version, so the changed text has to survive the next run.
    example.WriteText("left alone");
    Start("");
    Stop();
    EXPECT_EQ(example.ReadText(), "left alone") << "written for this version already";

    marker.WriteText("0.8.9");
    Start("");
    Stop();
    EXPECT_EQ(example.ReadText(), exported) << "a new version writes it again";
    EXPECT_EQ(marker.ReadText(), Tavo::kAppVersion);
}

TEST_F(LanguageManagerTest, AFolderInPlaceOfTheExampleMarkerIsNamedInTheWarning) {
    const FilePath example = Custom("Example.txt");
    const FilePath marker = FileLocations::GetMarkerFile("Translation_Example_Version");
    // A folder at the marker's path makes it impossible to write the marker as a file, while the
    // example itself can still be written.
    std::filesystem::create_directories(marker.ToPathString());
    // The example is written on another thread, so its warning may arrive there while this thread
    // is busy.
    std::mutex mutex;
    std::vector<std::string> warnings;
    // The address of `warnings` serves as the handler's identity, and the same key must be used to
    // unsubscribe.
    engine::Log::Subscribe(engine::HandlerKey(&warnings),
                           [&](std::string_view message, std::string_view, engine::LogType type) {
                               std::lock_guard lock(mutex);
                               if (type == engine::LogType::Warning) warnings.emplace_back(message);
                           });
    Start("");
    Stop();
    // Comes after Stop, when the writer is joined and can't log any more, and before the locals
    // the handler refers to go away.
    engine::Log::Unsubscribe(engine::HandlerKey(&warnings));
    EXPECT_TRUE(example.FileExists()) << "the example is written all the same";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(marker.ToString()), std::string::npos) << warnings[0];
    EXPECT_EQ(warnings[0].find(example.ToString()), std::string::npos) << warnings[0];
}

TEST_F(LanguageManagerTest, AResultArrivingAfterTheManagerIsGoneIsDropped) {
    // Start steps one frame and Stop follows at once, so the 300 ms reply is still on its way when
    // the manager is destroyed.
    server.Serve("/links.txt", Reply::Slow(List("ver:1", {"fr"}), 300ms));
    Start(server.Url("/links.txt"));
    Stop();
    // Lets the reply arrive first; the frames after it give anything it queued the chance to run.
    // An applied result would have written the cached list, so that file must be missing.
    http.WaitForAll();
    driver.StepFrames(3);  // nothing left to run, nothing touches the destroyed manager
    EXPECT_FALSE(Cached("links.txt").FileExists());
}

// A language name from the settings file or the list that could reach past its folder, or onto the
// cached list beside the languages, is no language: English applies, quietly, and nothing is overwritten.
TEST_F(LanguageManagerTest, NamesThatReachPastTheirFolderAreNotLanguages) {
    const std::string list = "ver:1\nList;" + server.Url("/links.txt") + "\nShouting;" +
                             server.Url("/LINKS.txt") + "\nGood;" + server.Url("/good.txt");
    server.Serve("/links.txt", list);
    // Served so that a request for it would succeed, which gives the count of zero at the end its
    // meaning.
    server.Serve("/LINKS.txt", kGermanFile);
    // German files just outside both folders, so a name that climbs out would show.
    FilePath(data.str() + "/outside.txt").WriteText(std::string("1\n") + kGermanFile);
    // No version line here, unlike in the file above: this one is the target of the custom names,
    // and custom files don't start with one.
    FileLocations::GetCacheFolder().GetFile("outside.txt").WriteText(kGermanFile);
    // Marked current, so the example writer leaves this one alone.
    Custom("Example.txt").WriteText(kGermanFile);
    FileLocations::GetMarkerFile("Translation_Example_Version").WriteText(Tavo::kAppVersion);
    LanguageManager* manager = Start(server.Url("/links.txt"));
    ASSERT_TRUE(StepUntil([&] { return manager->IsInitialized(); }));
    EXPECT_EQ(manager->languageLinks.Find("links"), nullptr) << "would overwrite the cached list";
    EXPECT_EQ(manager->languageLinks.Find("LINKS"), nullptr) << "the same file where case is ignored";
    EXPECT_NE(manager->languageLinks.Find("good"), nullptr);

    struct Case {
        const char* what;
        LanguageReference language;
    };
    // The named files exist and hold usable text, except for the backslash form, which is a path
    // only on some systems, and the cached list. English therefore shows that the name was
    // refused, not that its file was missing.
    const Case cases[] = {
        {"downloaded, climbing out of the cache", Downloaded("../../outside")},
        {"downloaded, climbing with backslashes", Downloaded("..\\..\\outside")},
        {"downloaded, an absolute path", Downloaded(data.str() + "/outside")},
        {"downloaded, the cached list itself", Downloaded("links")},
        {"custom, climbing out of the custom folder", {"../Cache/outside", "x (Custom)", true}},
        {"custom, an absolute path", {data.str() + "/Cache/outside", "x (Custom)", true}},
        {"custom, the example file", {"Example", "Example (Custom)", true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TranslationState::SetTranslation(TranslationState::kNonDefault, Tavo::Tavo_Translation());
        auto sink = std::make_shared<Tavo::StringLog>();
        EXPECT_EQ(Load(*manager, c.language, sink), true);
        EXPECT_EQ(TranslationState::currentName(), "Default");
        EXPECT_EQ(CurrentCancel(), "Cancel");
        EXPECT_EQ(sink->Text(), "") << "a language that isn't there is no format issue";
        EXPECT_TRUE(boxes.texts.empty());
    }
    EXPECT_EQ(Cached("links.txt").ReadText(), list) << "the cached list is left as downloaded";
    EXPECT_EQ(server.Requests("/LINKS.txt"), 0);
}
