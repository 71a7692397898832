// The picker as the game ships it: its template over the built-in part templates.
#include "src/app/Base.h"
#include "src/app/GameLayers.h"
#include "src/app/GeneratedAssets.h"
#include "src/builds/CategoryButton.h"
#include "src/builds/PickCategoryMenu.h"
#include "src/builds/PickGrid.h"
#include "src/builds/PickIcon.h"
#include "src/parts/Part.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/PickCategory.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace Tavo;

TEST(PickerAssets, EveryVariantIsTaggedAndTheFirstCategoryHoldsTheFirstBuildsPartsInOrder) {
    GameLayers::RegisterFields();
    // The driver exists before the first scene object is created, and the same driver later steps
    // the cloned picker.
    engine::HeadlessDriver driver;
    GeneratedAssets::AddResourceRoot();
    std::vector<std::string> problems;
    // The address of `problems` is the key, so the `Unsubscribe` at the end can name the same
    // handler. Only warnings and errors are kept, and the list must still be empty at the end.
    engine::Log::Subscribe(engine::HandlerKey(&problems),
                           [&problems](std::string_view message, std::string_view, engine::LogType type) {
                               if (type == engine::LogType::Warning || type == engine::LogType::Error)
                                   problems.emplace_back(message);
                           });
    // The loop below reads `partVariants` with no step in between, so the variants have to be
    // loaded by the time `AddComponent` returns.
    Base::partsLoader = engine::SceneObject::Create("Parts")->AddComponent<PartsLoader>();
    engine::SceneObject* shipped = engine::Resources::FindTemplate("Pick Grid");
    ASSERT_NE(shipped, nullptr);
    // The order is copied from the template itself, so the checks follow the shipped data. The
    // later `std::find` compares pointers: a tag counts as ordered only when it refers to the very
    // same category object.
    const std::vector<std::shared_ptr<const PickCategory>> order =
        shipped->GetComponent<PickGrid>()->categoryOrder;
    ASSERT_FALSE(order.empty());
    for (const auto& [id, variant] : Base::partsLoader->partVariants) {
        const std::vector<PickTag> tags = variant.GetPickTags();
        EXPECT_FALSE(tags.empty()) << id;
        // Our data names a category once per variant (group and variant together), so no priority is
        // ever shadowed by the de-duplication.
        std::vector<PickTag> raw =
            variant.part->variants.at(static_cast<std::size_t>(variant.variantIndex_A)).tags;
        // The group's tags come first, then the variant's own. With one of each, `raw` holds 2 and
        // `GetPickTags` must also give 2; if both named the same category it would give 1 and the
        // sizes would differ.
        const std::vector<PickTag>& own = variant.GetVariant().tags;
        raw.insert(raw.end(), own.begin(), own.end());
        EXPECT_EQ(raw.size(), tags.size()) << id << " names a category twice";
        for (const PickTag& tag : tags)
            EXPECT_NE(std::find(order.begin(), order.end(), tag.tag), order.end())
                << id << " has a category the picker does not order";
    }

    // The copy is made without a parent, switched on and stepped once before its lists are read.
    engine::SceneObject* copy = engine::CloneObject(*shipped, nullptr);
    copy->SetActive(true);
    driver.Step();
    PickGrid* pick = copy->GetComponent<PickGrid>();
    ASSERT_FALSE(pick->categories.empty());
    EXPECT_EQ(pick->categories.size(), order.size()) << "every category has parts";
    EXPECT_EQ(pick->current, order.front());
    std::vector<std::string> first;
    for (const auto& icon : pick->pickIcons) first.push_back(icon->sceneObject()->name());
    // Vector equality checks order as well as content. The repeated "Icon: Fuel Tank" is expected:
    // two variants of one part give icons of the same name.
    EXPECT_EQ(first, (std::vector<std::string>{"Icon: Capsule", "Icon: Engine Hawk", "Icon: Fuel Tank",
                                               "Icon: Fuel Tank", "Icon: Separator", "Icon: Parachute"}));
    std::vector<std::string> titles;
    for (const auto& [category, button] : pick->categoriesMenu->buttons)
        titles.push_back(button->text->Text());
    EXPECT_EQ(titles, (std::vector<std::string>{"Basic", "Engines", "Structural", "Aerodynamics", "Fairings",
                                                "Other"}));
    EXPECT_FALSE(pick->headerTexts.empty()) << "the parts' sub-categories head the list";
    // The message after `<<` is evaluated only when the check fails, so `front()` is never called
    // on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();

    // The handler holds `problems` by reference, so it goes while the list still exists.
    engine::Log::Unsubscribe(engine::HandlerKey(&problems));
    Base::partsLoader = nullptr;
}

}  // namespace
