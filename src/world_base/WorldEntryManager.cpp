/*
 * Opens a world in two stages and keeps its playtime while it is open. Enter loads the settings
 * into pending fields and starts the solar system; the loader's callback leads to Finish, after a
 * message to the player if the log has lines. Only a successful Finish replaces the current paths
 * and settings and starts the ten-second tick. ExitWorld and OnDestroy stop that tick.
 */
#include "src/world_base/WorldEntryManager.h"

#include "src/foundation/util/LocalClock.h"
#include "src/world_base/SolarSystemLoader.h"
#include "src/world_base/WorldReference.h"
#include "src/world_base/WorldSettings.h"

#include "src/world/saves/SavingCache.h"
#include "src/world/scene/CheatsMenu.h"

#include "src/app/Base.h"
#include "src/app/MainThreadQueue.h"
#include "src/app/Ticker.h"
#include "src/career/challenges/Challenge.h"
#include "src/foundation/logging/StringLog.h"
#include "src/ui/menus/LoadingMenu.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/MessageMenu.h"

#include "engine/core/Handler.h"
#include "engine/core/Log.h"

#include <exception>

namespace Tavo {

bool WorldEntryManager::IsCareer() const {
    return settings && settings->mode.mode == WorldMode::Mode::Career;
}

bool WorldEntryManager::IsChallenge() const {
    return settings && settings->mode.mode == WorldMode::Mode::Challenge;
}

bool WorldEntryManager::AllowsCheats() const {
    return settings && settings->mode.AllowsCheats();
}

void WorldEntryManager::Enter(const std::string& worldName, std::function<void()> onDone) {
    auto paths = std::make_shared<WorldReference>(worldName);
    auto loaded = std::make_shared<WorldSettings>(paths->LoadSettings());
    // Cheats stored for a mode that forbids them are dropped here, before Finish copies them to
    // the menu and AddPlaytime saves the settings again.
    if (!loaded->mode.AllowsCheats()) loaded->cheats = World::CheatSettings{};
    pendingPaths_ = paths;
    pendingSettings_ = loaded;

    SolarSystemLoader* loader = Base::planetLoader.Get();
    if (!loader) {
        engine::Log::Error("Can't open the world \"" + worldName + "\": there is no solar-system loader");
        // A failed Finish only discards the pending pair; onDone is not called.
        Finish(false, std::move(onDone));
        return;
    }
    if (LoadingMenu* loading = Menu::loading.Get()) loading->Open();
    // Shared, because the callback reads the log and must keep it alive after Enter has returned.
    auto log = std::make_shared<StringLog>();
    // The callback may run after this manager is gone; it checks this reference and then does
    // nothing.
    engine::Ref<WorldEntryManager> self(this);
    loader->LoadSolarSystem(*loaded, *log, [self, log, onDone = std::move(onDone)](bool success) mutable {
        if (LoadingMenu* loading = Menu::loading.Get()) loading->Close();
        auto finish = [self, success, onDone = std::move(onDone)]() mutable {
            if (WorldEntryManager* manager = self.Get()) manager->Finish(success, std::move(onDone));
        };
        // The log and success are independent: a missing texture adds a line, yet the load can
        // succeed, and the world then opens once the message hands control on.
        if (log->Text().empty()) {
            finish();
            return;
        }
        // The player reads what went wrong before the world opens (or doesn't).
        auto show = [text = log->Text(), finish = std::move(finish)]() mutable {
            MessageMenu::ReportSink(text, std::move(finish));
        };
        if (MainThreadQueue* queue = MainThreadQueue::main.Get())
            queue->QueueAction(std::move(show));
        else
            show();
    });
}

// Moving the pending pair out first leaves both fields null on every path, so a second call
// without a new Enter changes nothing.
void WorldEntryManager::Finish(bool success, std::function<void()> onDone) {
    std::shared_ptr<WorldReference> openedPaths = std::move(pendingPaths_);
    std::shared_ptr<WorldSettings> openedSettings = std::move(pendingSettings_);
    if (!success || !openedPaths || !openedSettings) return;

    paths = std::move(openedPaths);
    settings = std::move(openedSettings);
    // Comes after paths and settings are in place, since code that watches this value may read
    // them at once.
    insideWorld.SetValue(true);
    if (World::CheatsMenu* cheats = World::CheatsMenu::main.Get()) {
        cheats->settings = settings->cheats;
        cheats->UpdateUI(true);
    }
    SubscribeTick();
    challengesArray = Challenge::CreateChallenges();
    challenges.clear();
    // Null entries stay in the array but get no id here; of two challenges with the same id, the
    // later one is kept.
    for (const std::shared_ptr<Challenge>& challenge : challengesArray)
        if (challenge) challenges.insert_or_assign(challenge->id, challenge);
    if (onDone) onDone();
}

// Adds a fixed ten seconds for each tick, so six ticks make 60. If a save fails, the total stays
// in memory and the next successful save includes it.
void WorldEntryManager::AddPlaytime() {
    if (!insideWorld.Value() || !settings || !paths) return;
    settings->playtime.lastPlayedTime_Ticks = LocalClock::NowTicks();
    settings->playtime.totalPlayTime_Seconds += 10.0;
    try {
        paths->SaveSettings(*settings);
    } catch (const std::exception& e) {
        // The next tick tries again.
        engine::Log::Exception(e);
    }
}

// Resets the cheats menu to defaults so that one world's cheats don't carry over.
void WorldEntryManager::ExitWorld() {
    WorldBaseManager::ExitWorld();
    if (World::CheatsMenu* cheats = World::CheatsMenu::main.Get()) {
        cheats->settings = World::CheatSettings{};
        cheats->UpdateUI(true);
    }
    UnsubscribeTick();
    if (SavingCache* cache = SavingCache::main.Get()) cache->OnWorldExit();
}

void WorldEntryManager::OnDestroy() {
    // The ticker's handler is bound to this object and must be removed before the object goes.
    UnsubscribeTick();
    WorldBaseManager::OnDestroy();
}

void WorldEntryManager::SubscribeTick() {
    // Entering again without leaving would otherwise leave two handlers, and each tick would count
    // 20 seconds.
    UnsubscribeTick();
    if (Ticker* ticker = Ticker::main.Get()) {
        ticker->on_10000Ms += engine::Handler<>::Bind(this, &WorldEntryManager::AddPlaytime);
        tickSubscribed_ = true;
    }
}

void WorldEntryManager::UnsubscribeTick() {
    if (!tickSubscribed_) return;
    // Cleared even when the ticker is already gone, as there is then nothing left to remove.
    tickSubscribed_ = false;
    // A fresh Bind of the same object and method yields the key of the handler added earlier, so
    // both calls must name the same pair.
    if (Ticker* ticker = Ticker::main.Get())
        ticker->on_10000Ms -= engine::Handler<>::Bind(this, &WorldEntryManager::AddPlaytime).key();
}

}  // namespace Tavo
