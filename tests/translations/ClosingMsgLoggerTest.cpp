/*
 * Checks that code waiting for a message to close hears back even when no message box is shown.
 * The first test uses the logger alone and counts how often its close action runs. The second
 * loads languages through a LanguageManager without a box and expects both the result callback and
 * the logged text. Reachability and the current translation are set through static calls, so the
 * fixture restores them after each test.
 */
#include "src/translations/ClosingMsgLogger.h"
#include "src/translations/LanguageManager.h"
#include "src/translations/TranslationState.h"

#include "src/translations/Tavo_Translation.h"

#include "engine/core/SceneObject.h"
#include "engine/device/NetworkReachability.h"
#include "engine/testing/HeadlessDriver.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/foundation/io/LogCounter.h"
#include "tests/translations/LanguageTestHelpers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Tavo {
namespace {

TEST(ClosingMsgLogger, LogsTheTextAndClosesOnceAtTheFirstMessage) {
    testing::LogCounter log;
    int closes = 0;
    ClosingMsgLogger box([&closes] { ++closes; });
    box.Log("Loading language failed: No internet");
    EXPECT_EQ(log.last(), "Loading language failed: No internet");
    EXPECT_EQ(closes, 1);
    box.Log("second");
    EXPECT_EQ(log.last(), "second") << "every message is still written";
    EXPECT_EQ(closes, 1) << "a box closes only once";

    // An empty action is allowed: the text is still logged and nothing is called.
    ClosingMsgLogger noAction(nullptr);
    noAction.Log("no one waits");
    EXPECT_EQ(log.last(), "no one waits");
}

// With no message box set, whoever waits for a message to close still hears back.
class WithoutAMessageBox : public ::testing::Test {
protected:
    void SetUp() override { English(); }
    void TearDown() override {
        // The loop below sets this for the whole process; withdrawing it keeps later tests from
        // inheriting the last value.
        engine::NetworkReachability::Set(std::nullopt);
        English();
    }
    static void English() {
        TranslationState::SetTranslation(TranslationState::kDefault, Tavo_Translation());
    }

    // Declared first, so the data folder is set up before the driver and the log counter and
    // outlives them both.
    engine::testing::ScopedDataFolder data;
    engine::HeadlessDriver driver;
    testing::LogCounter log;
};

TEST_F(WithoutAMessageBox, TheLanguageCallbackStillRuns) {
    // The file has a single key, which is enough for it to load and be reported as out of date.
    testing::Custom("Mine.txt").WriteText("[General]\nCancel=Meins\n");  // out of date: a report follows
    struct Case {
        LanguageReference language;
        bool online;
        bool result;
        std::string message;
    } cases[] = {
        {{"fr", "fr", false}, false, false, "Loading language failed: No internet"},
        {{"Mine", "Mine (Custom)", true}, true, true, "Your custom translation is out of date\n"},
    };
    for (const Case& c : cases) {
        engine::NetworkReachability::Set(c.online);
        engine::SceneObject* object = engine::SceneObject::Create("Languages");
        object->SetActive(false);  // never started: no list download
        auto* manager = object->AddComponent<LanguageManager>();
        // Precondition of the test: with a box set, the logging fallback would not be reached.
        ASSERT_FALSE(manager->openMessage);
        // Starts empty, so a callback that never ran differs from one that ran with false. It is
        // read straight after the call, so the callback must have run by then.
        std::optional<bool> result;
        manager->LoadLanguage(c.language, nullptr, [&result](bool ok) { result = ok; });
        EXPECT_EQ(result, c.result) << c.language.displayName;
        // Only the start is compared, since the out-of-date report goes on after its first line.
        EXPECT_EQ(log.last().rfind(c.message, 0), 0u) << c.language.displayName << ": " << log.last();
    }
}

}  // namespace
}  // namespace Tavo
