/*
 * Checks how template JSON becomes a tree of objects in the asset scene, and how bad JSON is
 * turned down. One test loads a complete file and compares every kind of field; a table then feeds
 * the loader one mistake at a time and looks for the place and the reason in the AssetError
 * message. Further tests cover ambiguous paths, optional fields and loading with no engine. A
 * loaded template stays in the asset scene without running, and it is a clone that comes to life.
 * A failed load must leave that scene as it was.
 */
#include "AssetTestSupport.h"

#include "engine/core/assets/AssetError.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/core/templates/TemplateLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace rocket {
namespace {

using engine::SceneObject;
using testing::HasSubstr;

class TemplateLoaderTest : public AssetTest {
protected:
    // Templates are kept here, apart from the driver's own scene, so its root count tells whether
    // a load left anything behind.
    engine::Scene& assets() { return driver.engine().scenes().assetScene(); }

    // The three arguments are the file to open, the name that messages use for it, and the name
    // the root object receives.
    SceneObject* LoadRocket() {
        return engine::TemplateLoader::LoadFile(DataFolder() / "resources/Vehicles/Rocket.template.json",
                                                "Vehicles/Rocket.template.json", "Rocket");
    }
};

TEST_F(TemplateLoaderTest, ThreeLevelTemplateLoadsEveryFieldKind) {
    SceneObject* rocket = LoadRocket();
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(rocket->name(), "Rocket");
    EXPECT_EQ(rocket->layer(), 3);
    EXPECT_EQ(rocket->tag(), "Vehicle");
    EXPECT_EQ(rocket->transform()->localPosition(), engine::Vector3(1, 2, 0));
    EXPECT_NEAR(rocket->transform()->localEulerAngles().z, 90.0f, 1e-4f);
    EXPECT_EQ(rocket->transform()->localScale(), engine::Vector3(2, 2, 1));
    // Paths start below the root, so "Body" is its child and "Body/Nozzle/Flame" lies three levels
    // down.
    SceneObject* body = rocket->Find("Body");
    SceneObject* nozzleObject = rocket->Find("Body/Nozzle");
    SceneObject* flame = rocket->Find("Body/Nozzle/Flame");
    // Stops the test here if an object was not found, since the lines below dereference all three.
    ASSERT_TRUE(body && nozzleObject && flame);
    EXPECT_EQ(body->transform()->localPosition(), engine::Vector3(0, -1, 0));
    // activeSelf gives the object's own flag, as the file set it. Nothing in the asset scene is
    // active in the hierarchy, so that query could not tell the flame from the nozzle.
    EXPECT_FALSE(flame->activeSelf());
    EXPECT_TRUE(nozzleObject->activeSelf());

    auto* tank = rocket->GetComponent<Tank>();
    auto* nozzle = nozzleObject->GetComponent<Nozzle>();
    ASSERT_TRUE(tank && nozzle);
    EXPECT_EQ(tank->mass, 2.5f);
    EXPECT_EQ(tank->volume, 1e10);
    EXPECT_EQ(tank->count, -3);
    // 200 is above 127, the limit of a signed byte, yet within the 0 to 255 this field accepts.
    EXPECT_EQ(tank->small, 200);
    EXPECT_TRUE(tank->open);
    EXPECT_EQ(tank->label, "Main tank");
    EXPECT_EQ(tank->stage, Stage::Burning);
    EXPECT_EQ(tank->size, engine::Vector2(1, 2));
    EXPECT_EQ(tank->offset, engine::Vector3(1, 2, 3));
    EXPECT_EQ(tank->extra, engine::Vector4(1, 2, 3, 4));
    EXPECT_EQ(tank->tint, engine::Color::FromRGBA32(255, 128, 0));
    EXPECT_EQ(tank->area, engine::Rect(0, 0, 4, 2));
    EXPECT_EQ(tank->curve.keys().size(), 2u);
    // Halfway between its two keys the curve must give half, so this checks the interpolation as
    // well as the stored keys.
    EXPECT_FLOAT_EQ(tank->curve.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(tank->gradient.Evaluate(0.5f).g, 0.5f);
    EXPECT_FLOAT_EQ(tank->gradient.Evaluate(1.0f).a, 0.5f);
    ASSERT_EQ(tank->levels.size(), 3u);
    // JSON has no literal for infinity, so this shows that a list of numbers can hold one all the
    // same.
    EXPECT_TRUE(std::isinf(tank->levels[1]));
    ASSERT_EQ(tank->segments.size(), 2u);
    EXPECT_EQ(tank->segments[0].stage, Stage::Spent);
    // The flame is inactive, and a reference by path still finds it.
    EXPECT_EQ(tank->segments[0].transform.Get(), flame->transform());
    EXPECT_EQ(tank->segments[1].offset, 2.0f);
    EXPECT_EQ(tank->segments[1].stage, Stage::Idle) << "fields a file leaves out keep their defaults";
    // The field's type decides what a path yields: here the component on the object, then the
    // object itself, then its transform.
    EXPECT_EQ(tank->nozzle.Get(), nozzle);
    EXPECT_EQ(tank->target.Get(), flame);
    EXPECT_EQ(tank->pivot.Get(), body->transform());
    EXPECT_EQ(tank->spark->name(), "Spark") << "a reference to a template asset";
    // Asserted rather than expected, because the next line reads through the reference.
    ASSERT_TRUE(tank->notes);
    EXPECT_EQ(tank->notes->text(), "Read me first.\n");
    ASSERT_TRUE(tank->fuel);
    EXPECT_EQ(tank->fuel->displayName, "Kerosene");
    EXPECT_EQ(tank->fill.value, 0.75f) << "a higher layer's field kind";
    EXPECT_EQ(tank->onEmpty.templateListenerCount(), 1u);
    EXPECT_EQ(tank->onUsed.templateListenerCount(), 4u);
    EXPECT_EQ(nozzle->thrust, 10.0f);
    // The nozzle sits two levels down, yet its empty path means the root: reference paths are
    // counted from the top of the template and not from the object that holds the field.
    EXPECT_EQ(nozzle->tank.Get(), tank) << "the path \"\" is the root";
    EXPECT_FALSE(nozzle->enabled());
    // A correct template must load silently, so even a warning fails the test.
    EXPECT_TRUE(log.errors.empty());
    EXPECT_TRUE(log.warnings.empty());
}

TEST_F(TemplateLoaderTest, TemplatesLiveInTheAssetSceneAndNeverRun) {
    SceneObject* rocket = LoadRocket();
    EXPECT_EQ(rocket->scene(), &assets());
    EXPECT_FALSE(rocket->activeInHierarchy());
    // Adding a component to a template does not create it in the lifecycle sense. Its fields are
    // filled in, but its callbacks stay unused.
    EXPECT_FALSE(rocket->GetComponent<Tank>()->wasCreated());
    // Gives the engine two frames in which it could have called something.
    driver.StepFrames(2);
    EXPECT_TRUE(Trace().empty()) << "no callback of a template runs";
    // The asset scene is not among the loaded scenes: looking it up by name gives null, and it
    // does not become the active scene either.
    EXPECT_EQ(driver.engine().scenes().FindLoaded("Assets"), nullptr);
    EXPECT_EQ(driver.engine().scenes().activeScene(), &driver.scene());
}

// A message names the file, the object's path, the component with its field, and the reason. A
// Tank with the field "mas" on the root gives "bad.template.json: Bad: Tank.mas: Tank has no field
// of this name"; on a child named Body the object part reads "Bad/Body". List positions count from
// zero, so a wrong offset in the second segment is reported as Tank.segments[1].offset.
TEST_F(TemplateLoaderTest, BadTemplatesFailNamingFileObjectAndField) {
    struct Case {
        const char* name;
        const char* json;
        std::vector<const char*> expected;  // substrings of the message
    };
    // Each row holds one mistake to look for. 18446744073709551615 is the largest unsigned 64-bit
    // number; cut down to a signed integer it would become -1 and pass as a valid count, so the
    // range must be checked before any narrowing. 1e40 fits a double but is beyond the largest
    // float, about 3.4e38. The rows for listener methods and arguments have no Nozzle in their
    // template and still expect the complaint about the method or argument, so those checks come
    // before the search for the target's component.
    const Case cases[] = {
        {"unknown field",
         R"({"components": [{"type": "Tank", "fields": {"mas": 1}}]})",
         {"bad.template.json: Bad: Tank.mas: Tank has no field of this name"}},
        {"wrong kind",
         R"({"children": [{"name": "Body", "components": [{"type": "Tank", "fields": {"mass": "x"}}]}]})",
         {"bad.template.json: Bad/Body: Tank.mass: expected a number, found a text"}},
        {"wrong kind in a record list",
         R"({"components": [{"type": "Tank", "fields": {"segments": [{}, {"offset": true}]}}]})",
         {"Bad: Tank.segments[1].offset: expected a number"}},
        {"unknown record field",
         R"({"components": [{"type": "Tank", "fields": {"segments": [{"speed": 1}]}}]})",
         {"Tank.segments[0].speed: Segment has no field of this name"}},
        {"reference leaving the tree",
         R"({"components": [{"type": "Tank", "fields": {"pivot": "../Other"}}]})",
         {"Bad: Tank.pivot: the path '../Other' leaves the template's tree"}},
        {"absolute reference",
         R"({"components": [{"type": "Tank", "fields": {"pivot": "/Bad"}}]})",
         {"Tank.pivot", "leaves the template's tree"}},
        {"reference to nothing",
         R"({"components": [{"type": "Tank", "fields": {"pivot": "Nope"}}]})",
         {"Bad: Tank.pivot: the path 'Nope' names no object"}},
        {"reference without the component",
         R"({"components": [{"type": "Tank", "fields": {"nozzle": "Body"}}], "children": [{"name": "Body"}]})",
         {"Tank.nozzle: 'Body' has no Nozzle"}},
        {"reference in a record list",
         R"({"components": [{"type": "Tank", "fields": {"segments": [{"transform": "Gone"}]}}]})",
         {"Tank.segments[0].transform: the path 'Gone' names no object"}},
        {"missing template asset",
         R"({"components": [{"type": "Tank", "fields": {"spark": {"template": "Nope"}}}]})",
         {"Tank.spark: there is no template named 'Nope'"}},
        {"missing asset",
         R"({"components": [{"type": "Tank", "fields": {"notes": "Nope"}}]})",
         {"Tank.notes: there is no TextAsset asset named 'Nope'"}},
        {"unknown component type",
         R"({"components": [{"type": "Tnak"}]})",
         {"Bad: components[0]: unknown component type 'Tnak'"}},
        {"record as component",
         R"({"components": [{"type": "Segment"}]})",
         {"components[0]: Segment cannot be made from a template"}},
        {"component without default constructor",
         R"({"components": [{"type": "Welded"}]})",
         {"Welded cannot be made from a template"}},
        {"transform as component",
         R"({"components": [{"type": "Transform"}]})",
         {"the transform is set with"}},
        {"enabled on a plain component",
         R"({"children": [{"name": "A", "components": [{"type": "Welded", "enabled": true}]}]})",
         {"Bad/A: components[0]"}},
        {"unknown object member", R"({"colour": "red"})", {"Bad: an object has no member \"colour\""}},
        {"unknown component member",
         R"({"components": [{"type": "Tank", "field": {}}]})",
         {"components[0]: a component has no member \"field\""}},
        {"child without a name",
         R"({"children": [{"active": true}]})",
         {"Bad: children[0]: a child needs a \"name\""}},
        {"root with a name", R"({"name": "Other"})", {"the root takes its name from the file"}},
        {"not JSON", R"({"components": [)", {"bad.template.json: ", "parse error"}},
        {"unknown enum name",
         R"({"components": [{"type": "Tank", "fields": {"stage": "Exploded"}}]})",
         {"Tank.stage: 'Exploded' is not a Stage (Idle, Burning, Spent)"}},
        {"integer out of range",
         R"({"components": [{"type": "Tank", "fields": {"small": 300}}]})",
         {"Tank.small: the number is outside 0 to 255"}},
        {"integer beyond 64 bits",
         R"({"components": [{"type": "Tank", "fields": {"count": 18446744073709551615}}]})",
         {"Tank.count: the number is outside -2147483648 to 2147483647"}},
        {"fraction for an integer",
         R"({"components": [{"type": "Tank", "fields": {"count": 1.5}}]})",
         {"Tank.count: expected a whole number"}},
        {"float too large",
         R"({"components": [{"type": "Tank", "fields": {"mass": 1e40}}]})",
         {"Tank.mass: the number is too large for a 32-bit float"}},
        {"vector of the wrong size",
         R"({"components": [{"type": "Tank", "fields": {"size": [1, 2, 3]}}]})",
         {"Tank.size: expected a list of 2 numbers, found 3"}},
        {"bad colour",
         R"({"components": [{"type": "Tank", "fields": {"tint": "#12"}}]})",
         {"Tank.tint: '#12' is not a colour"}},
        {"curve keys out of order",
         R"({"components": [{"type": "Tank", "fields": {"curve": [[1, 0], [0, 1]]}}]})",
         {"Tank.curve[1]: keys must be in time order"}},
        {"curve key of three numbers",
         R"({"components": [{"type": "Tank", "fields": {"curve": [[1, 0, 2]]}}]})",
         {"Tank.curve[0]: a key has 2 numbers"}},
        {"gradient member",
         R"({"components": [{"type": "Tank", "fields": {"gradient": {"colours": []}}}]})",
         {"Tank.gradient: a gradient has no member \"colours\""}},
        {"gradient key",
         R"({"components": [{"type": "Tank", "fields": {"gradient": {"alphas": [[0, "x"]]}}}]})",
         {"Tank.gradient.alphas[0][1]: expected a number"}},
        {"layer out of range", R"({"layer": 40})", {"Bad: layer: the number is outside 0 to 31"}},
        {"listener to an unknown method",
         R"({"components": [{"type": "Tank", "fields": {"onEmpty": [{"target": "", "type": "Nozzle", "method": "Explode"}]}}]})",
         {"Tank.onEmpty[0]: Nozzle has no registered method 'Explode'"}},
        {"listener whose argument the event lacks",
         R"({"components": [{"type": "Tank", "fields": {"onEmpty": [{"target": "", "type": "Nozzle", "method": "FireWith"}]}}]})",
         {"Tank.onEmpty[0]: Nozzle.FireWith takes a UseData but the event passes nothing"}},
        {"listener that would change a read-only argument",
         R"({"components": [{"type": "Tank", "fields": {"onReport": [{"target": "", "type": "Nozzle", "method": "FireWith"}]}}]})",
         {"Nozzle.FireWith takes a UseData but the event passes a UseData it may not change"}},
        {"fixed argument for a method without parameter",
         R"({"components": [{"type": "Tank", "fields": {"onEmpty": [{"target": "", "type": "Nozzle", "method": "Fire", "argument": 1}]}}]})",
         {"Tank.onEmpty[0].argument: Nozzle.Fire takes no argument"}},
        {"fixed argument of the wrong kind",
         R"({"components": [{"type": "Tank", "fields": {"onEmpty": [{"target": "", "type": "Nozzle", "method": "SetThrust", "argument": "fast"}]}}]})",
         {"Tank.onEmpty[0].argument: expected a number"}},
        {"listener target without the component",
         R"({"components": [{"type": "Tank", "fields": {"onEmpty": [{"target": "", "type": "Nozzle", "method": "Fire"}]}}]})",
         {"Tank.onEmpty[0]: 'Bad' has no Nozzle"}},
        {"listener without a method",
         R"({"components": [{"type": "Tank", "fields": {"onEmpty": [{"target": "", "type": "Nozzle"}]}}]})",
         {"Tank.onEmpty[0]: a listener needs \"method\""}},
    };
    for (const Case& c : cases) {
        // Taken anew for each row, so that the comparison after the load concerns this row alone.
        const size_t before = assets().rootCount();
        try {
            engine::TemplateLoader::LoadText(c.json, "bad.template.json", "Bad");
            // Reached only if the load did not throw. It records the failure without leaving the
            // loop, so the remaining rows are still tried.
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const engine::AssetError& e) {
            // Matching substrings leaves the rest of the message free to change. A row with two
            // parts needs both of them in the same message.
            for (const char* part : c.expected) EXPECT_THAT(e.what(), HasSubstr(part)) << c.name;
        }
        // The loader builds objects before it can resolve references between them, so a late error
        // has to take the partly built tree down again.
        EXPECT_EQ(assets().rootCount(), before) << c.name << ": nothing of a failed template remains";
    }
}

TEST_F(TemplateLoaderTest, AmbiguousPathsWarnAndUseTheFirstChild) {
    // Passing this list is optional: the other loads do without it, and the log receives the
    // warnings in either case.
    std::vector<std::string> warnings;
    // The two children share a name and differ only in their layer, which is how the last check
    // tells which one was chosen.
    SceneObject* loaded = engine::TemplateLoader::LoadText(
        R"({"components": [{"type": "Tank", "fields": {"pivot": "Twin"}}],
            "children": [{"name": "Twin", "layer": 1}, {"name": "Twin", "layer": 2}]})",
        "twins.template.json", "Twins", &warnings);
    // Must stop the test on a mismatch, since the next line reads the first element.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0],
                HasSubstr("twins.template.json: Twins: Tank.pivot: the path 'Twin' is ambiguous"));
    EXPECT_EQ(log.warnings, warnings) << "warnings are logged too";
    // Layer 1 belongs to the child listed first. The ambiguity does not fail the load, and the
    // reference is set.
    EXPECT_EQ(loaded->GetComponent<Tank>()->pivot->sceneObject()->layer(), 1);
}

// An optional field holds a value only where the file gives one; references inside it resolve in place
// and follow a clone into its own tree.
TEST_F(TemplateLoaderTest, OptionalFieldsHoldAValueOnlyWhereGiven) {
    struct Case {
        const char* name;
        const char* spare;  // the field's JSON, or null to leave it out
        bool present;
    };
    // Leaving the field out and writing null must give the same result: an empty optional, not a
    // record full of defaults.
    const Case cases[] = {{"given", R"({"offset": 2, "transform": "Part"})", true},
                          {"left out", nullptr, false},
                          {"null", "null", false}};
    for (const Case& c : cases) {
        // A null pointer cannot be appended to a string, so that row gets an empty field list
        // instead. The "given" row becomes {"spare": {"offset": 2, "transform": "Part"}}.
        const std::string fields = c.spare ? std::string(R"({"spare": )") + c.spare + "}" : "{}";
        SceneObject* loaded =
            engine::TemplateLoader::LoadText(R"({"components": [{"type": "Tank", "fields": )" + fields +
                                                 R"(}], "children": [{"name": "Part"}]})",
                                             "spare.template.json", std::string("Spare ") + c.name);
        const Tank* tank = loaded->GetComponent<Tank>();
        // Asserted, because the checks further down read through the optional and it must not be
        // empty there.
        ASSERT_EQ(tank->spare.has_value(), c.present) << c.name;
        // Cloned before the rows without a value are skipped, so that an empty optional is also
        // checked to stay empty in the copy.
        Tank* copy = engine::CloneObject(*tank);
        ASSERT_EQ(copy->spare.has_value(), c.present) << c.name;
        if (!c.present) continue;
        EXPECT_EQ(tank->spare->offset, 2.0f);
        // The template's own reference must still point into the template after the clone was
        // made.
        EXPECT_EQ(tank->spare->transform.Get(), loaded->Find("Part")->transform());
        EXPECT_EQ(copy->spare->transform.Get(), copy->sceneObject()->Find("Part")->transform())
            << "the copy's reference points into the copy";
    }
    // A bad value inside an optional record fails the whole load, just as in a required one, and
    // does not leave the field empty.
    EXPECT_THROW(engine::TemplateLoader::LoadText(
                     R"({"components": [{"type": "Tank", "fields": {"spare": {"offset": "far"}}}]})",
                     "spare.template.json", "Spare bad"),
                 engine::AssetError);
}

TEST_F(TemplateLoaderTest, MissingFileFails) {
    // An unreadable file is reported with the same exception type as bad content, so a caller
    // needs just one handler for both.
    EXPECT_THROW(
        engine::TemplateLoader::LoadFile(DataFolder() / "none.template.json", "none.template.json", "None"),
        engine::AssetError);
}

// Uses no fixture, and so no driver and no running engine.
TEST(TemplateLoaderWithoutEngine, FailsInsteadOfCrashing) {
    // The types are registered by hand here, and "{}" names no component or child. That leaves the
    // absent engine as the reason for the error.
    RegisterTypes();
    EXPECT_THROW(engine::TemplateLoader::LoadText("{}", "a.template.json", "A"), engine::AssetError);
}

}  // namespace
}  // namespace rocket
