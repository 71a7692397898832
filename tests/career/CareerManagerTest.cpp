// The career manager over a stand-in world, part templates, a variant dictionary and a pack registry:
// what each kind of world makes available, buying, paying, unlocking and its analytics events.
#include "src/career/CareerManager.h"

#include "src/app/Base.h"
#include "src/app/GameIcons.h"
#include "src/app/services/BuildManager.h"
#include "src/audio/SoundEffect.h"
#include "src/audio/SoundPlayer.h"
#include "src/career/CareerFields.h"
#include "src/career/CareerMarker.h"
#include "src/career/FeatureAvailability.h"
#include "src/career/PartsUnlockAsset.h"
#include "src/foundation/logging/StringLog.h"
#include "src/parts/Part.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/VariantRef.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/saves/SavingCache.h"
#include "src/world/saves/WorldSave.h"
#include "src/world_base/WorldEntryManager.h"
#include "src/world_base/WorldSettings.h"
#include "tests/parts/modules/ToastLines.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Handler.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/device/Analytics.h"
#include "engine/core/templates/FieldRegistry.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;
using Kind = CareerState::FeatureKind;
using Mode = WorldMode::Mode;

// The shared fixture puts a world manager, a part loader, the icon registry and a career manager
// into a headless engine. It leaves the world without settings, which counts as no world open, so
// a test picks a mode with Enter and then sets the purchases with Buy or the unlock calls.
// Availability questions are answered from three places filled here: the world's mode, the packs
// held by the icons and the career's record.
class CareerManagerTest : public ::testing::Test {
protected:
    CareerManagerTest() {
        world = SceneObject::Create("World")->AddComponent<WorldEntryManager>();
        Base::worldBase = world;
        loader = SceneObject::Create("Parts")->AddComponent<PartsLoader>();
        // Both dictionaries start empty, so a lookup can only find the templates made by Template.
        loader->parts.clear();
        loader->partVariants.clear();
        Base::partsLoader = loader;
        icons = SceneObject::Create("Icons")->AddComponent<GameIcons>();
        career = SceneObject::Create("Career")->AddComponent<CareerManager>();
        // The list of recent events is static and outlives a test, so it is emptied for EventNames
        // to see this test's events alone.
        engine::Analytics::ClearRecent();

        // Each name gets two variants, so "Capsule" brings "Capsule_0_0" and "Capsule_0_1". "Fuel"
        // beside "Fuel Tank" and "Probe" beside "Probe_1" are there for the case about names that
        // begin alike.
        for (const char* name : {"Capsule", "Parachute", "Fuel Tank", "Engine Valiant", "Engine Hawk",
                                 "Heat Shield", "Probe", "Strut", "Fuel", "Probe_1"})
            Template(name, 2);
        // Packs come after the templates, because Pack looks its variants up in the loader's
        // dictionary and throws on an id that is not there yet.
        Pack("Basics", {"Capsule_0_0", "Parachute_0_1"});
        Pack("Engines", {"Engine Hawk_0_0", "Fuel Tank_0_1"});
    }
    // These pointers are static, so they are cleared to keep the next test from reaching this
    // one's objects. The sound and the message drawer are set only by the derived funds fixture,
    // yet clearing them here covers both.
    ~CareerManagerTest() override {
        Base::worldBase = nullptr;
        Base::partsLoader = nullptr;
        Base::sound = nullptr;
        MsgDrawer::main = nullptr;
    }

    // Each call installs new settings, so a test can change the mode midway. The career's record
    // is not touched and carries over from one mode to the next.
    void Enter(Mode mode) {
        world->settings = std::make_shared<WorldSettings>();
        world->settings->mode.mode = mode;
    }
    // A template with `count` variants in group 0, all in the loader's dictionary.
    Part* Template(const std::string& name, int count) {
        auto* part = SceneObject::Create(name)->AddComponent<Part>();
        loader->parts[name] = part;
        for (int b = 0; b < count; ++b) {
            // The id joins name, group and index: the second variant of "Strut" is stored as
            // "Strut_0_1", the form used in packs and in the list of bought parts.
            const VariantRef variant(part, 0, b);
            loader->partVariants[variant.GetNameID()] = variant;
        }
        return part;
    }
    // Registers a pack under its own name, the key by which a bought upgrade such as "Engines"
    // leads to its parts. Every id must already have a template, or at() throws.
    void Pack(const std::string& name, const std::vector<std::string>& ids) {
        auto pack = std::make_shared<PartsUnlockAsset>();
        pack->name = name;
        for (const std::string& id : ids) pack->parts.push_back(loader->partVariants.at(id));
        icons->partPacks[name] = pack;
    }
    // The short lookups P and V throw on an unknown name, so a misspelt one fails the test instead
    // of passing as an unavailable part.
    const Part& P(const std::string& name) const { return *loader->parts.at(name).Get(); }
    const VariantRef& V(const std::string& id) const { return loader->partVariants.at(id); }
    // A template carrying the flags on a child object.
    const Part& Flagged(const std::string& name, bool careerOnly, bool sandboxOnly) {
        Part* part = Template(name, 1);
        // The flags sit on a child of the part's object, so the manager has to look below the part
        // itself to find them.
        auto* flags = SceneObject::Create("Flags", part->sceneObject()->transform())
                          ->AddComponent<FeatureAvailability>();
        flags->careerOnly = careerOnly;
        flags->sandboxOnly = sandboxOnly;
        return *part;
    }
    // Writes both lists straight into the record, replacing what was there. Nothing is charged and
    // no event is sent, which keeps availability tests apart from the buying and unlocking paths.
    void Buy(std::vector<std::string> parts, std::vector<std::string> upgrades) {
        career->state->unlocked_Parts = std::move(parts);
        career->state->unlocked_Upgrades = std::move(upgrades);
    }
    // Returns the event names in the order they were recorded. On the way it checks that each went
    // out on the custom channel without parameters, so a caller need only compare names.
    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const engine::Analytics::Event& event : engine::Analytics::Recent()) {
            EXPECT_EQ(event.channel, engine::Analytics::Channel::EngineCustom) << event.name;
            EXPECT_TRUE(event.parameters.empty()) << event.name;
            names.push_back(event.name);
        }
        return names;
    }

    // Declared first, so the engine is running before the constructor body creates scene objects,
    // and it is the last of these members to be destroyed.
    engine::HeadlessDriver driver;
    // The raw pointers below do not own anything; the components belong to their scene objects.
    WorldEntryManager* world = nullptr;
    PartsLoader* loader = nullptr;
    GameIcons* icons = nullptr;
    CareerManager* career = nullptr;
};

// The flags outrank purchases: a sandbox-only part stays away from a career even when its variant
// is bought, and a career-only part stays away from a challenge. The unflagged part shows the
// ordinary rule beside them.
TEST_F(CareerManagerTest, ModeFlagsHoldInEveryWorldWhateverWasBought) {
    const Part& plain = Flagged("Plain", false, false);
    const Part& careerOnly = Flagged("Career Only", true, false);
    const Part& sandboxOnly = Flagged("Sandbox Only", false, true);
    struct Case {
        const char* name;
        Mode mode;
        bool bought;  // the flagged parts and the whole tree
        bool plain, careerOnly, sandboxOnly;
    };
    // In the third row "Engine Valiant_0_0" and "Landing" together complete the tree, which opens
    // the plain part although no purchase names it.
    const Case cases[] = {
        {"sandbox", Mode::Sandbox, false, true, false, true},
        {"challenge, all bought", Mode::Challenge, true, true, false, false},
        {"career, all bought", Mode::Career, true, true, true, false},
        {"career, nothing bought", Mode::Career, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enter(c.mode);
        if (c.bought)
            Buy({"Career Only_0_0", "Sandbox Only_0_0", "Engine Valiant_0_0"}, {"Landing"});
        else
            Buy({}, {});
        EXPECT_EQ(career->HasPart(plain), c.plain);
        EXPECT_EQ(career->HasPart(careerOnly), c.careerOnly);
        EXPECT_EQ(career->HasPart(sandboxOnly), c.sandboxOnly);
        // The static call goes through the current manager and is given a variant here, so it
        // covers the other overload with the same expected answer.
        EXPECT_EQ(CareerManager::PartAvailable(V("Sandbox Only_0_0")), c.sandboxOnly) << "a variant";
    }
    // With the settings gone there is no mode to read, and both flags must still be judged as in a
    // sandbox.
    world->settings.reset();
    EXPECT_TRUE(career->HasPart(sandboxOnly)) << "no world open counts as sandbox";
    EXPECT_FALSE(career->HasPart(careerOnly));
}

TEST_F(CareerManagerTest, OutsideACareerEveryUpgradeAndFeatureIsThere) {
    // The first pass runs before any settings exist, the second in a challenge. Nothing is bought
    // in either, so each true comes from the mode and not from the record.
    for (const bool open : {false, true}) {
        if (open) Enter(Mode::Challenge);
        // No upgrade has this name, which shows that the name is not even looked up outside a
        // career.
        EXPECT_TRUE(career->HasUpgrade("Anything"));
        EXPECT_TRUE(career->HasFeature(CareerState::throttleFeature));
        EXPECT_TRUE(career->HasCompletedTree());
        EXPECT_TRUE(career->HasPart(P("Strut")));
    }
}

// A new career owns what the "Basics" pack lists, taken by whole part: the pack names only
// "Parachute_0_1", yet the parachute template counts as available.
TEST_F(CareerManagerTest, AnEmptyCareerHasTheBasicsAndTheOldCapsuleOnly) {
    Enter(Mode::Career);
    EXPECT_TRUE(career->HasPart(P("Capsule")));
    EXPECT_TRUE(career->HasPart(V("Capsule_0_1"))) << "every variant of a basic part";
    EXPECT_TRUE(career->HasPart(P("Parachute")));
    // This template is in no pack and in no bought list, so the manager has to grant it by a rule
    // of its own.
    EXPECT_TRUE(career->HasPart(*Template("CapsuleNew", 1)));
    EXPECT_FALSE(career->HasPart(P("Fuel Tank")));
    EXPECT_FALSE(career->HasPart(V("Engine Hawk_0_0")));
    EXPECT_FALSE(career->HasUpgrade("Landing"));
    // The pack gives its parts without being a bought upgrade, so asking for it by name is still
    // refused.
    EXPECT_FALSE(career->HasUpgrade("Basics"));
    EXPECT_FALSE(career->HasFeature(CareerState::throttleFeature));
    EXPECT_FALSE(career->HasFeature(CareerState::heatShieldFeature));
    EXPECT_FALSE(career->HasCompletedTree());
}

// Parts open in three ways besides the basics: a bought variant opens its whole part, a bought
// upgrade that names a pack opens the pack's parts, and the completed tree opens everything
// without a flag against it.
TEST_F(CareerManagerTest, WhatIsBoughtDecidesWhichPartsAreThere) {
    Enter(Mode::Career);
    struct Case {
        const char* name;
        std::vector<std::string> parts, upgrades;
        std::vector<std::string> available, unavailable;
    };
    // "Probe_1_0_0" belongs to "Probe_1" and must not open "Probe", although the id starts with
    // that name; "Fuel Tank_0_1" likewise leaves "Fuel" closed. In the last row "Engine Valiant_7"
    // matches no variant, so neither that part nor the tree is opened, and "Landing" alone is only
    // half of the tree. The valid "Probe_0_1" after the unknown ids must still count.
    const Case cases[] = {
        {"the whole tree",
         {"Engine Valiant_0_0"},
         {"Landing"},
         {"Fuel Tank", "Engine Hawk", "Heat Shield", "Probe", "Strut"},
         {}},
        {"one variant opens the others", {"Engine Valiant_0_0"}, {}, {"Engine Valiant"}, {"Strut", "Probe"}},
        {"a pack among the upgrades", {}, {"Liquids 1", "Engines"}, {"Engine Hawk", "Fuel Tank"}, {"Strut"}},
        {"names that only begin alike",
         {"Fuel Tank_0_1", "Probe_1_0_0"},
         {},
         {"Fuel Tank", "Probe_1"},
         {"Fuel", "Probe"}},
        {"unknown names are skipped",
         {"Gone_0_0", "Engine Valiant_7", "Probe_0_1"},
         {"Removed Pack", "Landing"},
         {"Probe"},
         {"Engine Valiant", "Strut"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Buy(c.parts, c.upgrades);
        for (const std::string& name : c.available) EXPECT_TRUE(career->HasPart(P(name))) << name;
        for (const std::string& name : c.unavailable) EXPECT_FALSE(career->HasPart(P(name))) << name;
        // The basics do not depend on the record, so they hold in every row.
        EXPECT_TRUE(career->HasPart(P("Capsule")));
    }
    // The tree counts as complete only with both keys, one in the parts list and one in the
    // upgrades list.
    Buy({"Engine Valiant_0_0"}, {"Landing"});
    EXPECT_TRUE(career->HasCompletedTree());
    Buy({"engine valiant_0_0"}, {"landing"});
    EXPECT_FALSE(career->HasCompletedTree()) << "names are matched exactly";
}

TEST_F(CareerManagerTest, AMissingBasicsPackCountsAsEmpty) {
    Enter(Mode::Career);
    // The pack is looked up by name on each question, so removing it now takes effect at once and
    // must give a plain no instead of an exception.
    icons->partPacks.erase("Basics");
    EXPECT_FALSE(career->HasPart(P("Capsule")));
    EXPECT_FALSE(career->HasPart(P("Parachute")));
    Buy({}, {"Engines"});
    EXPECT_TRUE(career->HasPart(P("Engine Hawk"))) << "the other packs still count";
}

// The kinds are 0 for a part and 1 for an upgrade, so 2 fits neither and has no list to search.
// Only a career gets as far as looking at the kind.
TEST_F(CareerManagerTest, AFeatureOfAnUnknownKindIsAnError) {
    Enter(Mode::Career);
    EXPECT_THROW(career->HasFeature(static_cast<Kind>(2), "Landing"), std::out_of_range);
    Enter(Mode::Sandbox);
    EXPECT_TRUE(career->HasFeature(static_cast<Kind>(2), "Landing")) << "the mode answers first";
}

// Adds what a purchase can touch: a message drawer that keeps its lines, a player with a deny
// sound and a handler on funds changes. The handler and the purchase actions write to the same
// list, which makes their order visible.
class CareerFundsTest : public CareerManagerTest {
protected:
    CareerFundsTest() {
        toasts = SceneObject::Create("Toasts")->AddComponent<testing::ToastLines>();
        MsgDrawer::main = toasts;
        auto* sound = SceneObject::Create("Sound")->AddComponent<SoundPlayer>();
        auto deny = std::make_shared<SoundEffect>();
        // The clip is silent, and its name is what lets a test tell which sound was played.
        deny->sounds.push_back(
            {engine::AudioClip::FromSamples("deny", 1, 100, std::vector<float>(100, 0.0f))});
        sound->denySound = deny;
        Base::sound = sound;
        // Funds are noted in hundredths as a whole number, so 7.5 appears as "funds 750". The
        // handler reads the record when called, which shows that the amount has already changed by
        // then.
        career->OnFundsChange.AddOnChange(engine::Handler<>::Keyed(engine::HandlerKey(this, 1), [this] {
            calls.push_back("funds " + std::to_string(static_cast<int>(career->state->funds * 100)));
        }));
    }
    ~CareerFundsTest() override {
        // The handler is found by its key, so an empty body will do here. It captures this fixture
        // and is removed before the list it writes to is destroyed.
        career->OnFundsChange.RemoveOnChange(engine::Handler<>::Keyed(engine::HandlerKey(this, 1), [] {}));
    }

    testing::ToastLines* toasts = nullptr;
    std::vector<std::string> calls;
};

// The order is charge, announce, act: the action must find the funds already reduced. A price
// equal to the funds is accepted and leaves exactly 0.
TEST_F(CareerFundsTest, ABuyIsChargedAnnouncedAndThenRun) {
    Enter(Mode::Sandbox);  // buying does not look at the mode
    career->state->funds = 100;
    career->TryBuy(100, [this] { calls.push_back("bought"); });
    EXPECT_EQ(career->state->funds, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"funds 0", "bought"}));
    EXPECT_TRUE(toasts->lines.empty());
    EXPECT_TRUE(Base::sound->plays2D().empty());

    career->TryBuy(0, nullptr);
    // The third entry is the second funds announcement: a price of 0 is still announced, and the
    // missing action adds nothing.
    EXPECT_EQ(calls.size(), 3u) << "no action is fine";
}

// A refusal leaves the funds alone, announces nothing and does not run the action. The player gets
// one message and one sound instead.
TEST_F(CareerFundsTest, ABuyBeyondTheFundsIsRefusedWithTheMessageAndOneSound) {
    Enter(Mode::Career);
    career->state->funds = 99.99;
    // The limit is inclusive: 99.99 buys something for 99.99 but not for 100.
    EXPECT_TRUE(career->CanAfford(99.99));
    EXPECT_FALSE(career->CanAfford(100));
    career->TryBuy(100, [this] { calls.push_back("bought"); });
    EXPECT_EQ(career->state->funds, 99.99);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(toasts->lines, std::vector<std::string>{"Insufficient funds"});
    // Stops the test here if nothing was played, because the next line indexes the first sound.
    ASSERT_EQ(Base::sound->plays2D().size(), 1u);
    EXPECT_EQ(Base::sound->plays2D()[0].sources().at(0).first.clip->name(), "deny");
    EXPECT_TRUE(engine::Analytics::Recent().empty());
}

// A reward is added without a check on its sign, so -5 takes empty funds to -5, and 12.5 then
// brings them to 7.5. Each change is announced.
TEST_F(CareerFundsTest, RewardsAreTakenAsTheyCome) {
    career->RewardFunds(-5);
    EXPECT_EQ(career->state->funds, -5);
    career->RewardFunds(12.5);
    EXPECT_EQ(career->state->funds, 7.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"funds -500", "funds 750"}));
}

// The record keeps a name once however often it is unlocked, while the event goes out on each
// call. Event names are "Unlock_" followed by the upgrade's name or the variant's id.
TEST_F(CareerFundsTest, UnlocksAreKeptOnceAndReportedEveryTime) {
    Enter(Mode::Career);
    career->UnlockUpgrade("Liquids 1");
    career->UnlockUpgrade("Liquids 1");
    career->UnlockPart(V("Fuel Tank_0_1"));
    career->UnlockPart(V("Fuel Tank_0_1"));
    EXPECT_EQ(career->state->unlocked_Upgrades, std::vector<std::string>{"Liquids 1"});
    EXPECT_EQ(career->state->unlocked_Parts, std::vector<std::string>{"Fuel Tank_0_1"});
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Unlock_Liquids 1", "Unlock_Liquids 1",
                                                      "Unlock_Fuel Tank_0_1", "Unlock_Fuel Tank_0_1"}));
    EXPECT_TRUE(calls.empty()) << "unlocking touches no funds";
    // "Liquids 1" is the upgrade behind the throttle feature, so the unlock takes effect without a
    // reload.
    EXPECT_TRUE(career->HasFeature(CareerState::throttleFeature));
    EXPECT_TRUE(career->HasPart(P("Fuel Tank")));
}

// A manager has an empty record from its creation, so callers may read the state before any save
// is loaded. Creating one also makes it the manager behind the static calls.
TEST_F(CareerManagerTest, BeforeAnyRecordTheAnswersAreThoseOfAnEmptyOne) {
    Enter(Mode::Career);
    auto* fresh = SceneObject::Create("Fresh")->AddComponent<CareerManager>();
    EXPECT_EQ(CareerManager::main.Get(), fresh) << "the newest instance";
    ASSERT_NE(fresh->state, nullptr);
    EXPECT_EQ(fresh->state->funds, 0);
    EXPECT_FALSE(fresh->CanAfford(1));
    EXPECT_TRUE(fresh->HasPart(P("Capsule")));
    EXPECT_FALSE(fresh->HasPart(P("Strut")));
    EXPECT_FALSE(fresh->HasUpgrade("Liquids 1"));
    EXPECT_FALSE(CareerManager::FeatureAvailable(CareerState::heatShieldFeature));
}

TEST_F(CareerManagerTest, ANewRecordIsSharedAndAnnouncedOnceInPlace) {
    Enter(Mode::Career);
    std::vector<double> seen;
    // The handler reads the funds through the manager, so seeing 40 shows that the new record is
    // in place before the announcement.
    career->OnStateLoaded.AddOnChange(
        engine::Handler<>::Keyed(engine::HandlerKey(this, 1), [&] { seen.push_back(career->state->funds); }));
    auto record = std::make_shared<CareerState>();
    record->funds = 40;
    career->SetState(record);
    EXPECT_EQ(career->state, record) << "shared, not copied";
    career->TryBuy(15, nullptr);
    EXPECT_EQ(record->funds, 25) << "the world save sees the change";
    // Null is replaced by an empty record, which is announced like any other; that is the 0 in the
    // list below. The purchase in between adds no entry.
    career->SetState(nullptr);
    ASSERT_NE(career->state, nullptr) << "never absent";
    EXPECT_EQ(seen, (std::vector<double>{40, 0}));
    // The handler refers to a local list and must be gone before the test returns.
    career->OnStateLoaded.RemoveOnChange(engine::Handler<>::Keyed(engine::HandlerKey(this, 1), [] {}));
}

// A build manager whose ExitToHome does nothing. Its presence in the scene is all that separates
// the two passes of the next test.
class StandInBuild final : public BuildManager {
public:
    void ExitToHome() override {}
};

// In the build scene the record comes from the saving cache's kept save when the manager starts; elsewhere
// the scene's save loading sets it.
TEST_F(CareerManagerTest, TheBuildSceneTakesTheKeptRecordOnceAtStart) {
    Enter(Mode::Career);
    auto* cache = SceneObject::Create("Cache")->AddComponent<SavingCache>();
    WorldSave kept = WorldSave::CreateNew("test");
    kept.career->funds = 70;
    kept.career->unlocked_Parts = {"Strut_0_1"};
    engine::Log::SetDefaultSinkEnabled(false);  // no world folder to write to
    cache->SaveWorldPersistent(kept, true, true, false, false);
    // The wait comes before the log is switched back on, so whatever the pending save reports is
    // still kept quiet.
    SavingCache::WaitForSaves();
    engine::Log::SetDefaultSinkEnabled(true);

    // The pass without a build manager has to come first, because the one created in the second
    // pass is not removed.
    for (const bool build : {false, true}) {
        SCOPED_TRACE(build ? "build scene" : "another scene");
        StandInBuild* manager = build ? SceneObject::Create("Build")->AddComponent<StandInBuild>() : nullptr;
        auto* fresh = SceneObject::Create("Career")->AddComponent<CareerManager>();
        int loaded = 0;
        // Registered before the first step, so a record taken when the manager starts is counted.
        fresh->OnStateLoaded.AddOnChange(
            engine::Handler<>::Keyed(engine::HandlerKey(this), [&] { ++loaded; }));
        driver.Step();
        // The second step shows that the record is taken at the start only and not again on later
        // frames.
        driver.Step();
        EXPECT_EQ(loaded, build ? 1 : 0);
        EXPECT_EQ(fresh->state->funds, build ? 70 : 0);
        EXPECT_EQ(fresh->HasPart(P("Strut")), build);
        fresh->OnStateLoaded.RemoveOnChange(engine::Handler<>::Keyed(engine::HandlerKey(this), [] {}));
        if (manager) {
            // Spending from the scene's record must not reach the cache: it drops to 1 here, and
            // the kept save still reads 70.
            fresh->state->funds = 1;
            StringLog log;
            EXPECT_EQ(cache->LoadWorldPersistent(log, false, false).career->funds, 70)
                << "the kept save stays, apart from the scene's record";
        }
    }
    world->settings.reset();
    EXPECT_TRUE(CareerManager::PartAvailable(P("Probe"))) << "no world open: everything is available";
    EXPECT_TRUE(CareerManager::FeatureAvailable(CareerState::throttleFeature));
}

TEST_F(CareerManagerTest, WithoutAManagerEverythingIsAvailable) {
    // In a career with nothing bought "Strut" would be refused, so the answers below come from the
    // missing manager and not from the mode.
    Enter(Mode::Career);
    CareerManager::main = nullptr;
    EXPECT_TRUE(CareerManager::PartAvailable(P("Strut")));
    EXPECT_TRUE(CareerManager::PartAvailable(V("Strut_0_0")));
    for (const CareerState::Feature& feature : {CareerState::heatShieldFeature, CareerState::throttleFeature,
                                                CareerState::completedTree_1, CareerState::completedTree_2})
        EXPECT_TRUE(CareerManager::FeatureAvailable(feature)) << feature.second;
}

// A feature is a pair of kind and name, and the name must match the entry in the record exactly.
// The kinds are checked as numbers too, so reordering the enumerators would show up here.
TEST(CareerState, FeatureKeys) {
    struct Case {
        CareerState::Feature feature;
        Kind kind;
        int value;
        const char* name;
    };
    for (const Case& c : {Case{CareerState::heatShieldFeature, Kind::Part, 0, "Heat Shield_0_0"},
                          Case{CareerState::throttleFeature, Kind::Upgrade, 1, "Liquids 1"},
                          Case{CareerState::completedTree_1, Kind::Upgrade, 1, "Landing"},
                          Case{CareerState::completedTree_2, Kind::Part, 0, "Engine Valiant_0_0"}}) {
        EXPECT_EQ(c.feature.first, c.kind) << c.name;
        EXPECT_EQ(static_cast<int>(c.feature.first), c.value) << c.name;
        EXPECT_EQ(c.feature.second, c.name);
    }
}

TEST(CareerFields, RegistersTheCareerTypes) {
    CareerFields::Register();
    EXPECT_TRUE(engine::FieldRegistry::IsRegistered(typeid(Career::CareerMarker)));
    EXPECT_TRUE(engine::FieldRegistry::IsRegistered(typeid(FeatureAvailability)));
}

}  // namespace
}  // namespace Tavo
