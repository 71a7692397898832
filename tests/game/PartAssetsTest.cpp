/*
 * Checks the part templates that ship with the game by loading them through the real resource root
 * on a headless driver. One test has the loader make a part, saves it, makes a second part from
 * that save and compares names, while a log subscriber turns warnings into failures. The other
 * reads the template JSON straight from disk, gathers the names it refers to and looks each one up
 * in the resources.
 */
#include "src/app/GameLayers.h"
#include "src/app/GeneratedAssets.h"
#include "src/foundation/io/JsonDocument.h"
#include "src/parts/Part.h"
#include "src/parts/PartSave.h"
#include "src/parts/PartsLoader.h"
#include "src/world/scene/BuildFeatureFlags.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/assets/Resources.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Tavo::Part;
using Tavo::PartsLoader;

// Every warning and error written while it lives becomes a test failure.
class FailOnWarnings {
public:
    FailOnWarnings() {
        // The object's own address is the subscription key, so the destructor removes exactly this
        // handler. That is also why copying is deleted: a copy would have an address that was
        // never subscribed.
        engine::Log::Subscribe(engine::HandlerKey(this),
                               [](std::string_view message, std::string_view, engine::LogType type) {
                                   // ADD_FAILURE does not stop the test, so one run reports every
                                   // bad message.
                                   if (type == engine::LogType::Warning || type == engine::LogType::Error)
                                       ADD_FAILURE() << message;
                               });
    }
    ~FailOnWarnings() { engine::Log::Unsubscribe(engine::HandlerKey(this)); }
    FailOnWarnings(const FailOnWarnings&) = delete;
    FailOnWarnings& operator=(const FailOnWarnings&) = delete;
};

// Every {"template": name} anywhere in the tree.
void CollectTemplateNames(const Tavo::JsonNode& node, std::vector<std::string>& out) {
    if (node.IsArray()) {
        for (std::size_t i = 0; i < node.Size(); ++i) CollectTemplateNames(node.Element(i), out);
        return;
    }
    if (!node.IsObject()) return;
    // Only an object whose single key is "template" counts as a reference. {"template": "A"} adds
    // A, while {"template": "A", "x": 1} adds nothing itself and just has its values searched.
    if (node.Size() == 1 && node.KeyAt(0) == "template" && node.ValueAt(0).IsString())
        out.push_back(node.ValueAt(0).AsString());
    for (std::size_t i = 0; i < node.Size(); ++i) CollectTemplateNames(node.ValueAt(i), out);
}

// Every part template of the game makes a part bare, from each of its variants (adapted, as the build
// scene makes them) and again from that part's own save, without a single warning.
TEST(PartAssets, EveryTemplateMakesPartsFromVariantsAndSaves) {
    Tavo::GameLayers::RegisterFields();
    engine::HeadlessDriver driver;
    Tavo::GeneratedAssets::AddResourceRoot();
    FailOnWarnings failOnWarnings;
    auto* loader = engine::SceneObject::Create("Parts")->AddComponent<PartsLoader>();

    // The ASSERTs in here return from the lambda only, so a part that fails does not keep the
    // loops below from trying the rest.
    auto roundTrip = [&](Part* made, const std::string& what) {
        ASSERT_NE(made, nullptr) << what;
        const Tavo::PartSave save(*made);
        const PartsLoader::Created again =
            loader->CreatePart(save, nullptr, "Parts", Tavo::PartCreationMode::Allow);
        ASSERT_NE(again.part, nullptr) << what;
        EXPECT_EQ(again.part->sceneObject()->name(), save.name) << what;
        EXPECT_FALSE(again.part->sceneObject()->name().empty()) << what << ": came back as a placeholder";
    };
    for (const auto& [name, original] : loader->parts) {
        SCOPED_TRACE(name);
        ASSERT_NE(original.Get(), nullptr);
        // With -1 for both indices the reference picks no variant, which is what makes the part
        // bare.
        roundTrip(loader->CreatePart(Tavo::VariantRef(original.Get(), -1, -1), false), name + " bare");
    }
    for (const auto& [id, variant] : loader->partVariants) {
        SCOPED_TRACE(id);
        roundTrip(loader->CreatePart(variant, true), id);
    }
}

// What a part template names by template is there.
TEST(PartAssets, NamedTemplatesExist) {
    Tavo::GameLayers::RegisterFields();
    engine::HeadlessDriver driver;
    Tavo::GeneratedAssets::AddResourceRoot();
    const std::filesystem::path parts = engine::Resources::root() / "Parts";
    if (!std::filesystem::is_directory(parts)) GTEST_SKIP() << "no part templates yet";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(parts)) {
        const std::string file = entry.path().filename().string();
        // The whole suffix is compared because the path's extension() would give just ".json" for
        // such a file.
        if (!entry.is_regular_file() || !file.ends_with(".template.json")) continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const Tavo::JsonDocument document = Tavo::JsonDocument::Parse(text.str());
        std::vector<std::string> names;
        CollectTemplateNames(document.Root(), names);
        // EXPECT rather than ASSERT, so all the missing names of a template are listed at once. A
        // name used twice is looked up twice.
        for (const std::string& name : names)
            EXPECT_NE(engine::Resources::FindTemplate(name), nullptr) << "no template named " << name;
    }
}

}  // namespace
