/*
 * Writes world saves into a scratch data folder, reads them back and checks both the loaded
 * objects and the raw file texts. FullSave builds a well-filled save, and Texts turns a save into
 * one string so that two can be compared. The fixture supplies the folder, a log and a Load that
 * expects success. Tests then remove or spoil single files: a bad rocket list fails a load that
 * asks for rockets, while a bad career file gives its default and keeps its text through the next
 * save.
 */
#include "src/world/saves/WorldSave.h"

#include "src/foundation/io/FilePath.h"
#include "src/foundation/io/FolderPath.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/foundation/logging/StringLog.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/foundation/io/LogCounter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Tavo {
namespace {

// A save with something in every file: two rockets of a few parts, joints and stages, branches, logs,
// challenges, a career and a roster.
WorldSave FullSave() {
    WorldSave save = WorldSave::CreateNew("9.9");
    save.state.worldTime = 1234.5;
    save.state.timewarpPhase = 3;
    save.state.mapView = true;
    save.state.mapPosition = Double3(1, 2, 3);
    save.state.mapAddress = "Planet:Moon";
    save.state.targetAddress = "Rocket:1";
    save.state.playerAddress = "Rocket:0";
    save.state.cameraDistance = 12.5f;
    for (int r = 0; r < 2; ++r) {
        RocketSave rocket;
        rocket.rocketName = "Rocket " + std::to_string(r);
        rocket.location = {"Earth", Double2(10.0 * r, 6371000.5), Double2(0.25, -1)};
        rocket.rotation = 45.5f;
        rocket.angularVelocity = -0.5f;
        rocket.throttleOn = true;
        rocket.throttlePercent = 0.75f;
        rocket.RCS = r == 1;
        for (int p = 0; p < 3; ++p) {
            PartSave part;
            part.name = "Fuel Tank";
            part.position = {0.0f, static_cast<float>(p)};
            part.NUMBER_VARIABLES.Set("width", 2.0 + p);
            rocket.parts.push_back(part);
        }
        // Joints and stages refer to parts by index, so their numbers stay below the three parts
        // pushed above. The stage is stageId 3 with parts 2 and 0, not in ascending order, so a
        // load that sorted them would show.
        rocket.joints = {{0, 1}, {1, 2}};
        rocket.stages = {{3, {2, 0}}};
        rocket.staging_EditMode = true;
        rocket.branch = r;
        save.rockets->push_back(rocket);
    }
    // The keys 0 and 4 leave a gap, so the numbers themselves have to be stored and not just the
    // order. Branch 4 names branch 0 as its first parent; -1 fills a parent place that is not
    // used.
    save.branches->insert_or_assign(0, Branch{-1, -1, 100.0, {{"Landed", "Earth"}}, {"a"}, true});
    save.branches->insert_or_assign(4, Branch{0, -1, 200.0, {}, {}, {}});
    save.completeLogs = {{LogType::Height, 1000, std::nullopt}, {LogType::Landed, 0, "Moon"}};
    save.completeChallenges = {"Liftoff", "Moon_Tour"};
    save.career->funds = 250.5;
    save.career->unlocked_Parts = {"Fuel Tank_0_0"};
    save.career->unlocked_Upgrades = {"Liquids 1"};
    return save;
}

// The texts every file of the save is written as, to compare two saves as the game stores them.
std::string Texts(const WorldSave& save) {
    // Rockets and branches may be absent and then count as "null", but the career is dereferenced
    // directly, so a save passed here needs one. unreadableFiles is not part of the text.
    return JsonFiles::ToJson(save.version) + JsonFiles::ToJson(save.state) +
           (save.rockets ? JsonFiles::ToJson(*save.rockets) : "null") +
           (save.branches ? JsonFiles::ToJson(*save.branches) : "null") +
           JsonFiles::ToJson(save.completeLogs) + JsonFiles::ToJson(save.completeChallenges) +
           JsonFiles::ToJson(*save.career) + JsonFiles::ToJson(save.astronauts);
}

class WorldSaveTest : public ::testing::Test {
protected:
    // Declared before folder, whose initialiser reads data.str(); members are initialised in this
    // order.
    engine::testing::ScopedDataFolder data;
    FolderPath folder{data.str() + "/World/Persistent"};
    StringLog log;

    FilePath File(std::string_view name) const { return folder.GetFile(name); }
    std::optional<WorldSave> Load(bool withRockets) {
        std::optional<WorldSave> save;
        // EXPECT and not ASSERT, since a gtest ASSERT cannot return from a function with a result.
        // Callers therefore assert on the optional themselves.
        EXPECT_TRUE(WorldSave::TryLoad(folder, withRockets, log, save)) << log.Text();
        return save;
    }
};

TEST_F(WorldSaveTest, AFullSaveReadsBackAsItWasWritten) {
    const WorldSave save = FullSave();
    WorldSave::Save(folder, true, save, true);
    const std::optional<WorldSave> read = Load(true);
    ASSERT_TRUE(read);
    EXPECT_EQ(Texts(*read), Texts(save));
    EXPECT_TRUE(read->unreadableFiles.empty());
    EXPECT_EQ(File("Version.txt").ReadText(), "\"9.9\"");
    EXPECT_EQ(log.Text(), "");
}

TEST_F(WorldSaveTest, WhatEachSaveWritesAndKeeps) {
    const WorldSave save = FullSave();
    WorldSave::Save(folder, true, save, false);
    const std::string rockets = File("Rockets.txt").ReadText();
    // Makes the later comparison meaningful: the second save has no rockets, so writing them would
    // give exactly "[]".
    EXPECT_NE(rockets, "[]");
    EXPECT_FALSE(File("CareerState.txt").FileExists()) << "written for career worlds only";
    EXPECT_FALSE(File("Astronauts.txt").FileExists()) << "astronauts are off in this build";

    WorldSave without = FullSave();
    without.rockets->clear();
    without.state.worldTime = 99;
    WorldSave::Save(folder, false, without, false);
    EXPECT_EQ(File("Rockets.txt").ReadText(), rockets) << "a save without rockets keeps the earlier ones";
    EXPECT_EQ(WorldSave::LoadWorldState(folder).worldTime, 99);

    // With no earlier list to keep, an empty one is written; a load that asks for rockets fails
    // when the file is missing. Branches.txt stays absent even though the save still holds two
    // branches.
    const FolderPath empty(data.str() + "/Other");
    WorldSave::Save(empty, false, without, false);
    EXPECT_EQ(empty.GetFile("Rockets.txt").ReadText(), "[]");
    EXPECT_FALSE(empty.GetFile("Branches.txt").FileExists());
}

TEST_F(WorldSaveTest, OnlyAMissingOrBrokenRocketListFailsALoad) {
    WorldSave::Save(folder, true, FullSave(), true);
    File("Rockets.txt").DeleteFile();

    // Filled beforehand, so the check below shows that a failed load clears the result.
    std::optional<WorldSave> save = WorldSave::CreateNew("x");
    EXPECT_FALSE(WorldSave::TryLoad(folder, true, log, save));
    EXPECT_FALSE(save.has_value());
    EXPECT_EQ(log.Text(), "Could not load quicksave from " + folder.ToString() + "\n");

    // A load without rockets does not need the missing file. It leaves rockets null and branches
    // without a value, which differs from the empty containers of a new save.
    const std::optional<WorldSave> without = Load(false);
    ASSERT_TRUE(without);
    EXPECT_EQ(without->rockets, nullptr);
    EXPECT_FALSE(without->branches.has_value());
    EXPECT_EQ(without->state.worldTime, 1234.5);

    File("Rockets.txt").WriteText("[{");
    testing::LogCounter quiet;
    // A fresh log, because the fixture's one already holds the message about the missing file and
    // would pass the check whatever this load did.
    StringLog again;
    EXPECT_FALSE(WorldSave::TryLoad(folder, true, again, save));
    EXPECT_FALSE(again.Text().empty());
}

TEST_F(WorldSaveTest, AnUnreadableFileGivesItsDefaultIsNamedAndIsNeverSavedOver) {
    WorldSave::Save(folder, true, FullSave(), true);
    File("CareerState.txt").WriteText("garbage {");
    testing::LogCounter quiet;

    std::optional<WorldSave> read = Load(true);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->career->funds, 0);
    EXPECT_TRUE(read->career->unlocked_Parts.empty());
    EXPECT_EQ(read->unreadableFiles, std::vector<std::string>{"CareerState.txt"});
    EXPECT_EQ(read->state.worldTime, 1234.5) << "the other files still read";

    // A missing file is only missing.
    File("Challenges.txt").DeleteFile();
    read = Load(true);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->completeChallenges.empty());
    EXPECT_EQ(read->unreadableFiles, std::vector<std::string>{"CareerState.txt"});

    read->state.worldTime = 5;
    // The career switch is on, yet the unreadable text must not be replaced by the default career
    // held in read. The time of 5 proves that the same call did write the state.
    WorldSave::Save(folder, true, *read, true);
    EXPECT_EQ(File("CareerState.txt").ReadText(), "garbage {");
    EXPECT_EQ(WorldSave::LoadWorldState(folder).worldTime, 5);
}

// Records of older versions, and values of the wrong kind, still give the rest of the record.
TEST_F(WorldSaveTest, SavedObjectsReadForgivingly) {
    // The first record has the flat layout, with the key spelled "adress" and position beside it;
    // the second nests them in location. "x" and 5 are of the wrong kind for throttlePercent and
    // RCS, so those two keep their defaults while throttleOn and branch still read.
    const auto rockets = JsonFiles::FromJson<std::vector<RocketSave>>(
        R"([{"rocketName": "Old", "adress": "Moon", "position": {"x": 1, "y": 2}, "velocity": {"x": 3, "y": 4},
             "throttlePercent": "x", "throttleOn": true, "RCS": 5, "branch": 7},
            {"rocketName": "New", "location": {"address": "Mars", "position": {"x": 5}}, "address": "Earth"}])");
    ASSERT_TRUE(rockets);
    ASSERT_EQ(rockets->size(), 2u);
    const RocketSave& old = (*rockets)[0];
    EXPECT_EQ(old.location.address, "Moon");
    EXPECT_EQ(old.location.position.x, 1);
    EXPECT_EQ(old.location.position.y, 2);
    EXPECT_EQ(old.location.velocity.y, 4);
    EXPECT_EQ(old.throttlePercent, 0.0f) << "default kept";
    EXPECT_FALSE(old.RCS) << "default kept";
    EXPECT_TRUE(old.throttleOn);
    EXPECT_EQ(old.branch, 7);
    const RocketSave& current = (*rockets)[1];
    EXPECT_EQ(current.location.address, "Mars") << "the location member wins over the old layout";
    EXPECT_EQ(current.location.position.x, 5);
    EXPECT_EQ(current.location.position.y, 0);
    EXPECT_EQ(current.branch, -1);

    const auto astronauts = JsonFiles::FromJson<Astronauts>(
        R"({"astronauts": [{"astronautName": "Ada", "alive": false}],
            "eva": [{"astronautName": "Ada", "address": "Earth", "fuelPercent": 0.5}],
            "flags": [{"location": {"address": "Moon"}, "direction": -1}]})");
    ASSERT_TRUE(astronauts);
    ASSERT_EQ(astronauts->eva.size(), 1u);
    EXPECT_EQ(astronauts->eva[0].branch, -1);
    EXPECT_EQ(astronauts->eva[0].location.address, "Earth");
    EXPECT_EQ(astronauts->eva[0].fuelPercent, 0.5);
    ASSERT_EQ(astronauts->flags.size(), 1u);
    EXPECT_EQ(astronauts->flags[0].location.address, "Moon");
    EXPECT_EQ(astronauts->flags[0].direction, -1);
    ASSERT_EQ(astronauts->astronauts.size(), 1u);
    EXPECT_FALSE(astronauts->astronauts[0]->alive);
}

TEST_F(WorldSaveTest, RocketsAreWrittenMemberByMemberInOrder) {
    // parts is written as [] although the joint names 1 and 2, so writing does not check indexes
    // against the part list.
    RocketSave rocket;
    rocket.rocketName = "A";
    rocket.joints = {{1, 2}};
    rocket.stages = {{0, {1}}};
    EXPECT_EQ(
        JsonFiles::ToJson(rocket),
        R"({"rocketName":"A","location":{"address":"","position":{"x":0.0,"y":0.0},"velocity":{"x":0.0,"y":0.0}},)"
        R"("rotation":0.0,"angularVelocity":0.0,"throttleOn":false,"throttlePercent":0.0,"RCS":false,"parts":[],)"
        R"("joints":[{"a":1,"b":2}],"stages":[{"stageId":0,"partIndexes":[1]}],"staging_EditMode":false,"branch":-1})");
}

TEST_F(WorldSaveTest, ANewSaveAndADefaultStateOutsideAWorld) {
    const WorldSave save = WorldSave::CreateNew("1.0");
    EXPECT_EQ(save.version, "1.0");
    ASSERT_NE(save.rockets, nullptr);
    EXPECT_TRUE(save.rockets->empty());
    ASSERT_TRUE(save.branches);
    EXPECT_TRUE(save.branches->empty());
    // The text has no mapAddress member, so a state that never set one leaves it out instead of
    // writing a null.
    EXPECT_EQ(
        JsonFiles::ToJson(save.state),
        R"({"worldTime":1000000.0,"timewarpPhase":0,"mapView":false,"mapPosition":{"x":0.0,"y":0.0,"z":0.0},)"
        R"("targetAddress":"null","playerAddress":"null","cameraDistance":35.0})");
    // This "null" is a text of four letters, not an absent value.
    EXPECT_EQ(WorldSave::LoadWorldState(folder).playerAddress, "null") << "no folder: the default state";
}

}  // namespace
}  // namespace Tavo
