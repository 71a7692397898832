// The part picker over the hold grid's scene: its categories from the variants' pick tags and the
// career, the icons and sub-headings of an open category, the pointer on an icon (scroll, take, tap), the
// wheel, the drop area and the popup closing with the picker.
#include "src/builds/PickGrid.h"

#include "src/app/services/BuildUIPositioner.h"
#include "src/career/CareerManager.h"
#include "src/builds/CategoryButton.h"
#include "src/builds/ExpandMenu.h"
#include "src/builds/PickCategoryMenu.h"
#include "src/builds/PickIcon.h"
#include "src/input/InputStayData.h"
#include "src/parts/PickCategory.h"
#include "src/ui/layout/SizeSyncGroup.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/ScrollElement.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/world/scene/PartDrawPopup.h"
#include "tests/builds/HoldGridScene.h"

#include "engine/core/Log.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;
using engine::Vector2;

// Stands in for the career by overriding only the unlock query: a variant counts as owned unless
// its name id is in the set, so with an empty set everything is unlocked.
class CareerFake : public CareerManager {
public:
    // An id joins the part name with the group and variant indexes, so the single variant that Tag
    // gives Capsule is "Capsule_0_0". Fill the set before the categories are built, because that
    // is when the picker drops what is locked.
    std::set<std::string> locked;  // variant name ids
    bool HasPart(const VariantRef& variant) const override { return !locked.contains(variant.GetNameID()); }
};

// Scene for the picker tests. A test first describes its parts with Tag, then calls MakePicker,
// whose frame step builds the categories and opens the first one. After that it reads the menu and
// the list, or drives an icon's button handlers directly.
class PickGridTest : public testing::HoldGridScene {
protected:
    // Every call makes a separate object, and the tests compare categories by pointer, so two
    // calls with one title would give two categories. The tests therefore share the basic, tanks
    // and engines members.
    static std::shared_ptr<const PickCategory> Category(const char* title) {
        auto category = std::make_shared<PickCategory>();
        category->displayName.TranslatableName = title;
        category->displayName.plainText = true;
        return category;
    }

    // The career is installed before any picker exists, so the first build of the categories
    // already asks the fake.
    PickGridTest() {
        career = SceneObject::Create("Career")->AddComponent<CareerFake>();
        CareerManager::main = career;
        popupObject = SceneObject::Create("Popup");
        popup = popupObject->AddComponent<World::PartDrawPopup>();
        // Replaces the drawing of the popup. The parts it is asked to show land in `shown`, and
        // the returned state counts in `closes` when it is closed, so a test can follow the popup
        // without any of its UI.
        popup->Open_DrawPart = [this](auto, const std::vector<Part*>& parts, const PartDrawSettings&, auto,
                                      bool, bool, auto, auto) {
            shown = parts;
            return MenuOpenState([this] { ++closes; }, onPopupClose);
        };
    }
    // The career pointer is static and would outlive this scene, and the log handler captures
    // `this`. Both must go before the next test. The handler is removed here even for tests that
    // never called CaptureErrors.
    ~PickGridTest() override {
        CareerManager::main = nullptr;
        engine::Log::Unsubscribe(engine::HandlerKey(this));
    }

    // A one-variant group of the template with the tags, under a sub-heading (empty: none).
    void Tag(const char* name, std::vector<PickTag> tags, const char* heading = "") {
        // A name the loader already holds keeps its part and only has its tags, heading and
        // variants replaced. Other names get a new 1 x 1 template first.
        if (!Base::partsLoader->parts.contains(name)) AddTemplate(name, {1, 1}, "");
        Part* part = Base::partsLoader->parts[name].Get();
        part->pickCategoryName.TranslatableName = heading;
        part->pickCategoryName.plainText = true;
        Variants group;
        group.tags = std::move(tags);
        group.variants.emplace_back();
        // Assigning drops the variants the part had, so group 0, variant 0 is the only one and the
        // reference below points at it.
        part->variants = {group};
        const VariantRef variant(part, 0, 0);
        // Keyed by name id, so tagging the same part again replaces its entry instead of adding a
        // second one.
        Base::partsLoader->partVariants[variant.GetNameID()] = variant;
    }

    // The picker with a 200 x 500 list frame and its category menu, started on the next frame.
    void MakePicker(float contentHeight = 2000) {
        SceneObject* root = SceneObject::Create("Picker UI");
        root->AddComponent<engine::RectTransform>();
        pick = root->AddComponent<PickGrid>();
        rig->manager->pickGrid = pick;

        SceneObject* background = SceneObject::Create("Background", root->transform());
        background->AddComponent<engine::RectTransform>();
        pick->backgroundButton = background->AddComponent<Button>();
        SceneObject* frame = SceneObject::Create("Frame", root->transform());
        // The frame's 500 units against the content height decide whether the list can scroll: the
        // default 2000 leaves 1500 to move through, while a content of 100 fits entirely and
        // leaves none.
        frame->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 500});
        SceneObject* content = SceneObject::Create("Icons", frame->transform());
        contentRect = content->AddComponent<engine::RectTransform>();
        contentRect->SetSizeDelta({200, contentHeight});
        pick->scrollElement = content->AddComponent<ScrollElement>();
        pick->scrollElement->momentumDecayTime = 0;
        pick->pickIconsHolder = contentRect;
        pick->iconPartsHolder = SceneObject::Create("Icon Parts", root->transform());

        SceneObject* icon = SceneObject::Create("Icon Template", root->transform());
        // The templates stay inactive so that only the copies made from them act as live objects
        // in the scene.
        icon->SetActive(false);
        auto* pickIcon = icon->AddComponent<PickIcon>();
        pickIcon->rectTransform = icon->AddComponent<engine::RectTransform>();
        pickIcon->rectTransform->SetSizeDelta({160, 160});
        // Deliberately neither white nor opaque: the sub-heading test expects white icons, which
        // they can only be if the picker sets the colour itself instead of keeping the template's.
        icon->AddComponent<engine::RawImage>()->SetColor({1, 0, 0, 0.5f});
        pickIcon->button = icon->AddComponent<Button>();
        pick->iconTemplate = pickIcon;
        SceneObject* heading = SceneObject::Create("Heading Template", root->transform());
        heading->SetActive(false);
        heading->AddComponent<engine::RectTransform>();
        heading->AddComponent<engine::TextLabel>();
        heading->AddComponent<TextAdapter>();
        pick->headingTemplate = heading;

        SceneObject* expand = SceneObject::Create("Categories", root->transform());
        expandMenu = expand->AddComponent<ExpandMenu>();
        SceneObject* menuObject = SceneObject::Create("Category Menu", expand->transform());
        menuObject->AddComponent<engine::RectTransform>();
        menu = menuObject->AddComponent<PickCategoryMenu>();
        menu->expandMenu = expandMenu;
        pick->categoriesMenu = menu;
        menu->syncGroup = menuObject->AddComponent<SizeSyncGroup>();
        SceneObject* button = SceneObject::Create("Button Template", root->transform());
        button->SetActive(false);
        button->AddComponent<engine::RectTransform>();
        auto* categoryButton = button->AddComponent<CategoryButton>();
        categoryButton->button = button->AddComponent<Button>();
        SceneObject* text = SceneObject::Create("Text", button->transform());
        text->AddComponent<engine::TextLabel>();
        categoryButton->text = text->AddComponent<TextAdapter>();
        categoryButton->select = SceneObject::Create("Select", button->transform());
        menu->buttonTemplate = categoryButton;
        // Everything above has to be wired before this frame, in which the picker starts and fills
        // its menu and list. Tests read menu->buttons and pick->icons directly after this call,
        // without another step.
        driver.Step();
    }

    // The menu's category titles, in order.
    std::vector<std::string> MenuTitles() const {
        std::vector<std::string> out;
        for (const auto& [category, button] : menu->buttons) out.push_back(button->text->Text());
        return out;
    }
    // What the list shows, in order: icon names and "# heading" for sub-headings.
    std::vector<std::string> ListRows() const {
        // Walks the children of the content and looks each one up in the picker's icons and
        // headings, so the result is the order in the scene and not that of the picker's own
        // vectors. A child found in neither is left out.
        std::vector<std::string> out;
        engine::Transform* list = contentRect->transform();
        for (std::size_t i = 0; i < list->childCount(); ++i) {
            SceneObject* object = list->GetChild(i)->sceneObject();
            const bool icon =
                std::any_of(pick->pickIcons.begin(), pick->pickIcons.end(),
                            [object](const auto& i) { return i && i->sceneObject() == object; });
            const bool heading = std::any_of(pick->headerTexts.begin(), pick->headerTexts.end(),
                                             [object](const auto& h) { return h.Get() == object; });
            if (heading) out.push_back("# " + object->GetComponent<TextAdapter>()->Text());
            if (icon) out.push_back(object->name());
        }
        return out;
    }
    // Throws when the open category has no icon at that index. The helpers below invoke this
    // button's handlers themselves, so no hit test takes place and positions need not lie on the
    // icon.
    Button& IconButton(std::size_t i) const { return *pick->pickIcons.at(i)->button.Get(); }
    static TouchPosition Pixel(Vector2 p) { return TouchPosition{p}; }
    void Press(std::size_t icon, Vector2 at) const {
        IconButton(icon).onDown.Invoke(InputStartData{InputType::MouseLeft, Pixel(at)});
    }
    // The position and the delta are passed on separately and nothing here checks that they agree.
    // A caller has to move `at` by `delta` from the previous event.
    void Hold(std::size_t icon, Vector2 at, Vector2 delta) const {
        IconButton(icon).onHold.Invoke(InputStayData{InputType::MouseLeft, Pixel(at), TouchDelta{delta}});
    }
    void Up(std::size_t icon, Vector2 at, bool click) const {
        IconButton(icon).onUp.Invoke(InputEndData{InputType::MouseLeft, Pixel(at), click});
    }
    Vector2 ContentPosition() const { return contentRect->transform()->localPosition().XY(); }
    void CaptureErrors() {
        // Subscribe before MakePicker, since a bad tag is reported while the categories are built.
        // Warnings and plain messages are ignored.
        engine::Log::Subscribe(engine::HandlerKey(this),
                               [this](std::string_view message, std::string_view, engine::LogType type) {
                                   if (type == engine::LogType::Error) errors.emplace_back(message);
                               });
    }

    const std::shared_ptr<const PickCategory> basic = Category("Basic"), tanks = Category("Tanks"),
                                              engines = Category("Engines");
    CareerFake* career = nullptr;
    SceneObject* popupObject = nullptr;
    World::PartDrawPopup* popup = nullptr;
    engine::HandlerList<> onPopupClose;
    std::vector<Part*> shown;
    int closes = 0;
    PickGrid* pick = nullptr;
    PickCategoryMenu* menu = nullptr;
    ExpandMenu* expandMenu = nullptr;
    engine::RectTransform* contentRect = nullptr;
    std::vector<std::string> errors;
};

// Box carries two tags and so appears under both Basic and Tanks, while Capsule is the only part
// under Engines and is locked, which removes that category altogether.
TEST_F(PickGridTest, CategoriesFollowTheOrderAndDropThoseWithNothingUnlocked) {
    Tag("Box", {{tanks, 1}, {basic, 5}});
    Tag("Tank", {{tanks, 2}});
    Tag("Capsule", {{engines, 1}});
    career->locked = {"Capsule_0_0"};
    MakePicker();
    // MakePicker has already built the menu once with no order set. Building again must replace
    // those buttons, as the expected titles hold each category once. Basic comes first because it
    // is listed, and Tanks follows although it is not.
    pick->categoryOrder = {basic};  // tanks then met after it
    pick->BuildCategories();
    EXPECT_EQ(MenuTitles(), (std::vector<std::string>{"Basic", "Tanks"}))
        << "engines holds only a locked part";
    EXPECT_EQ(pick->current, basic) << "the first is opened";
    // Tank is missing here because its only tag is for Tanks.
    EXPECT_EQ(ListRows(), std::vector<std::string>{"Icon: Box"});
    EXPECT_TRUE(menu->buttons[0].second->select->activeSelf());
    EXPECT_FALSE(menu->buttons[1].second->select->activeSelf());
}

// Within Tanks the priorities are Box 3, Thin 2, Big 1 and Capsule 1, and the highest comes first.
// The null category on Thin costs one logged error, yet its tags for Tanks and Engines still
// count.
TEST_F(PickGridTest, EntriesSortByPriorityKeepingLoaderOrderAndABadTagIsSkippedAlone) {
    CaptureErrors();
    Tag("Big", {{tanks, 1}});
    Tag("Box", {{tanks, 3}});
    Tag("Capsule", {{tanks, 1}});
    Tag("Thin", {{nullptr, 4}, {tanks, 2}, {engines, 1}});
    MakePicker();
    EXPECT_EQ(errors.size(), 1u);
    // Stops the test before errors[0] is read from an empty vector.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("Thin"), std::string::npos) << errors[0];
    EXPECT_EQ(MenuTitles(), (std::vector<std::string>{"Tanks", "Engines"}));
    EXPECT_EQ(ListRows(), (std::vector<std::string>{"Icon: Box", "Icon: Thin", "Icon: Big", "Icon: Capsule"}))
        << "equal priorities keep the loader's (name) order";
}

// Going down the priorities, Big and Box share one "Heavy" heading. Capsule names no sub-category
// and gets no heading, but it ends the run, so Eight needs "Heavy" again. Nine then starts
// "Light".
TEST_F(PickGridTest, SubHeadingsStartWhereTheNamedSubCategoryChanges) {
    Tag("Big", {{tanks, 4}}, "Heavy");
    Tag("Box", {{tanks, 3}}, "Heavy");
    Tag("Capsule", {{tanks, 2}});
    Tag("Eight", {{tanks, 1}}, "Heavy");
    Tag("Nine", {{tanks, 0}}, "Light");
    MakePicker();
    EXPECT_EQ(ListRows(), (std::vector<std::string>{"# Heavy", "Icon: Big", "Icon: Box", "Icon: Capsule",
                                                    "# Heavy", "Icon: Eight", "# Light", "Icon: Nine"}));
    // The template is half-transparent red, so white shows that the picker coloured each icon.
    for (const auto& [part, image] : pick->icons) EXPECT_EQ(image->color(), engine::Color::White());
}

// Opening a category replaces the icons in the list, while the part behind an icon is kept and
// reused. The pointer taken before switching away must therefore still match after switching back.
TEST_F(PickGridTest, ACategoryReopensWithNewIconsButTheSameIconPartsAndNotWhileOpening) {
    Tag("Box", {{tanks, 1}});
    Tag("Tank", {{engines, 1}});
    MakePicker();
    const Part* boxPart = pick->icons.at(0).first.Get();
    menu->SelectCategory(menu->buttons[1].first);
    EXPECT_EQ(ListRows(), std::vector<std::string>{"Icon: Tank"});
    menu->SelectCategory(menu->buttons[0].first);
    EXPECT_EQ(pick->icons.at(0).first.Get(), boxPart) << "made once per variant";
    EXPECT_FALSE(boxPart->sceneObject()->activeSelf()) << "icon parts stay hidden";

    // Set by hand to imitate a second request arriving while a category is being opened. The call
    // must change neither the current category nor the rows.
    pick->opening = true;
    pick->OpenCategory(*menu->buttons[1].first);
    EXPECT_EQ(pick->current, tanks) << "ignored while opening";
    EXPECT_EQ(ListRows(), std::vector<std::string>{"Icon: Box"});
}

// Past the threshold, a mostly vertical drag scrolls if the list has room, and any other drag
// takes the part. The first two moves are about 30.02 px long and the sideways one about 26.08, so
// all three decide at once.
TEST_F(PickGridTest, ADragDecidesAfter25PixelsBetweenScrollingAndTaking) {
    struct Case {
        const char* name;
        Vector2 start;
        Vector2 move;
        float contentHeight;
        bool scrolls;
        bool takes;
    };
    const Case cases[] = {
        {"30 px almost straight down, room to scroll", {5, 50}, {1, -30}, 2000, true, false},
        {"30 px almost straight down, no room", {5, 50}, {1, -30}, 100, false, true},
        {"30 px sideways", {-15, 50}, {26, 2}, 2000, false, true},
        {"20 px", {5, 50}, {0, -20}, 2000, false, false},
    };
    Tag("Box", {{tanks, 1}});
    // Each case builds another picker and the helpers follow `pick` and `contentRect` to the
    // newest one. The earlier pickers are not destroyed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakePicker(c.contentHeight);
        const Vector2 start = c.start;
        const Vector2 before = ContentPosition();
        Press(0, start);
        Hold(0, start + c.move, c.move);
        // A further small move after the decision, to see that a taken part keeps following. In
        // the 20 px case it brings the net travel to (-3, -24), about 24.2 px, which is still
        // undecided.
        Hold(0, start + c.move + Vector2{-3, -4}, {-3, -4});
        EXPECT_EQ(ContentPosition() != before, c.scrolls);
        EXPECT_EQ(HoldParts().size(), c.takes ? 1u : 0u);
        if (c.takes) {
            EXPECT_EQ(HoldParts()[0]->sceneObject()->name(), "Box");
            // The held part sits one unit above the pointer: in the second case the pointer ends
            // at (3, 16) and the hold position is (3, 17).
            EXPECT_EQ(hold->position.Value(), (start + c.move + Vector2{-3, 1 - 4})) << "follows the pointer";
        }
        Up(0, start + c.move, false);
        EXPECT_TRUE(HoldParts().empty());
        EXPECT_EQ(ActiveParts().size(), c.takes ? 1u : 0u) << "dropped onto the build grid";
        // Neither a drag nor a release that is not a click may open the popup, not even in the
        // undecided case.
        EXPECT_TRUE(shown.empty());
        // Empties the hold and build grids so that the next case counts its parts from zero.
        hold->EndHold(true);
        grid->activeGrid->DestroyParts();
    }
}

// The popup is given the hidden part that the icon was drawn from, and the picker keeps the
// returned state. Deactivating the picker object has to close that state exactly once.
TEST_F(PickGridTest, ATapOpensThePartPopupThatClosesWithThePicker) {
    Tag("Box", {{tanks, 1}});
    MakePicker();
    int opened = 0;
    pick->OnPartMenuOpen += engine::Handler<>::Keyed(engine::HandlerKey(this), [&opened] { ++opened; });
    IconButton(0).onClick.Invoke(InputEndData{InputType::MouseLeft, Pixel({50, 50}), true});
    EXPECT_EQ(shown, std::vector<Part*>{pick->icons.at(0).first.Get()});
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(pick->partMenuState.isOpen());
    pick->sceneObject()->SetActive(false);
    EXPECT_EQ(closes, 1);
}

// Two notches at 50 units each move the content from its start by (0, 100). The default 2000
// content is needed here, since a list that fits its frame has nowhere to go.
TEST_F(PickGridTest, TheWheelMovesTheList50UnitsANotch) {
    Tag("Box", {{tanks, 1}});
    MakePicker();
    const Vector2 before = ContentPosition();
    IconButton(0).onScroll.Invoke(2.0f);
    EXPECT_EQ(ContentPosition() - before, Vector2(0, 100));
}

// The area is half-open: x runs from 8 up to but not including 12, and y from 17 up to but not
// including 23. So (8, 17) is inside, (12, 23) is not, and (7.9, 20) fails on x alone.
TEST_F(PickGridTest, TheDropAreaHoldsItsLowerLeftEdgesButNotItsUpperRight) {
    MakePicker();
    auto* positioner = SceneObject::Create("Positioner")->AddComponent<BuildUIPositioner>();
    SceneObject* area = SceneObject::Create("Drop Area");
    auto* rect = area->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({4, 6});
    rect->transform()->SetPosition({10, 20, 0});  // centred: (8, 17) to (12, 23)
    positioner->dropArea = rect;
    pick->positioner = positioner;
    const struct {
        Vector2 point;
        bool inside;
    } cases[] = {{{8, 17}, true}, {{12, 23}, false}, {{11.9f, 22.9f}, true}, {{7.9f, 20}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::HoldGridScene::Number(c.point.x) + ", " +
                     testing::HoldGridScene::Number(c.point.y));
        EXPECT_EQ(pick->IsInsideGrid(c.point), c.inside);
    }
    // The static pointer would otherwise still refer to this test's positioner in the next test.
    BuildUIPositioner::main = nullptr;
}

}  // namespace
}  // namespace Tavo
