// The research panel of a career hub in a 540 x 960 window, over a small tree of the shipped items built
// from the shipped node templates: lines in their state colours, unbought nodes grey, and a selected node
// enlarged on the selected spot; then bought, its lines recoloured.
#include "src/app/Base.h"
#include "src/app/GameStartup.h"
#include "src/app/SceneLoader.h"
#include "src/career/CareerManager.h"
#include "src/career/TT_Element.h"
#include "src/career/TechTree.h"
#include "src/career/hub/TechTreeBuilder.h"
#include "src/career/hub/TechTreePartsNode.h"
#include "src/career/hub/TechTreeUpgradeNode.h"
#include "src/career/hub/TechTreeView.h"
#include "src/input/InputEndData.h"
#include "src/parts/rendering/PartIconRenderer.h"
#include "src/ui/widgets/Button.h"
#include "tests/career/CareerWorld.h"
#include "tests/career/hub/TechTreePanel.h"
#include "tests/engine/render/WindowedEngine.h"
#include "tests/game/GameLayersScope.h"
#include "tests/game/ScreenBox.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/render/Color32.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;
using engine::testing::WindowedEngine;
using testing::Box;
using testing::Element;
using testing::ScreenBox;

// Cuts off fractions, so the point {10.9, 4.2} reads pixel (10, 4).
engine::Color32 At(const engine::Texture& shot, Vector2 point) {
    return shot.GetPixel(static_cast<int>(point.x), static_cast<int>(point.y));
}

// Rounds to the nearest step, so 0.05 gives 12.75 and then 13. Channels must lie between 0 and 1,
// since a larger value would wrap in the cast to eight bits. Alpha is set to 255 whatever the
// input holds.
engine::Color32 Of(engine::Color colour) {
    auto channel = [](float v) { return static_cast<int>(std::nearbyint(v * 255.0f)); };
    return {static_cast<std::uint8_t>(channel(colour.r)), static_cast<std::uint8_t>(channel(colour.g)),
            static_cast<std::uint8_t>(channel(colour.b)), 255};
}

// Each channel is compared on its own and alpha is ignored. At the default tolerance 100 matches
// 104 but not 105.
bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 4) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// For failure messages: `to_string` writes the channels as numbers, where streaming an eight-bit
// value would print a character.
std::string Text(engine::Color32 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Puts a five-element tree on a panel in a real window, so that tests can compare pixels of a
// screenshot with boxes measured from the live scene objects. SetUp fixes the window size and the
// holder's scale and position, and the numbers in the test depend on them.
class TechTreePanelWindow : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Window::Settings settings;
        settings.width = 540;
        settings.height = 960;
        ASSERT_NO_FATAL_FAILURE(app.Open(settings));
        GameStartup::Start(app.engine);
        ASSERT_TRUE(app.RunUntilActive(SceneLoader::SceneName("Home")));
        world = std::make_unique<testing::CareerWorld>();
        // Enough for the one purchase in the test, which expects 460 to be left and so a price of
        // 40.
        CareerManager::main->state->funds = 500;

        const auto* icons = engine::Resources::Load<PartIconRenderer>("Part Icon Renderer");
        ASSERT_TRUE(icons);
        engine::CloneObject(*icons);

        canvasObject = engine::SceneObject::Create("Research Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        // A high sorting order draws the panel over the home scene, whose pixels would otherwise
        // mix into the screenshots.
        canvasObject->AddComponent<engine::Canvas>()->SetSortingOrder(1000);
        engine::SceneObject* panel = engine::SceneObject::Create("Research", canvasObject->transform());
        auto* panelRect = panel->AddComponent<engine::RectTransform>();
        // Anchors at opposite corners with a size delta of zero make the panel fill the canvas.
        panelRect->SetAnchors({0, 0}, {1, 1});
        panelRect->SetSizeDelta({0, 0});
        panel->AddComponent<engine::Image>()->SetColor({0.05f, 0.07f, 0.12f, 1});
        view = panel->AddComponent<TechTreeView>();
        view->tabBackground = panel->AddComponent<Button>();
        auto* holder = engine::SceneObject::Create("Tree Holder", panel->transform())
                           ->AddComponent<engine::RectTransform>();
        // The test divides by this 0.8 to get a node's unscaled width, and it sets the same scale
        // and position again after the purchase. Change them together.
        holder->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
        holder->SetAnchoredPosition({0, -330});
        view->treeHolder = holder;
        auto* spot = engine::SceneObject::Create("Selected Spot", panel->transform())
                         ->AddComponent<engine::RectTransform>();
        spot->SetAnchoredPosition({0, 150});
        spot->transform()->SetLocalScale({1.25f, 1.25f, 1.25f});
        view->selectedHolder = spot;
        // The tree: the always-owned basics, above them an upgrade, a part and a card; above the
        // upgrade, an engine it unlocks.
        tree = engine::SceneObject::Create("Tech Tree")->AddComponent<TechTree>();
        tree->elements = {Element("Basics", "", {-1, -1}), Element("Liquids 1", "Basics", {-230, -1}),
                          Element("Separator_0_1", "Basics", {-1, -1}),
                          Element("Tech Tree Guide", "Basics", {230, -1}),
                          Element("Engine Titan_0_0", "Liquids 1", {-1, -1})};
        // The root's key must match an element's name, here the one element without a parent.
        view->roots = {{"Basics", {0, 0}}};

        const auto* builderTemplate = engine::Resources::Load<TechTreeBuilder>("Tech Tree Builder");
        ASSERT_TRUE(builderTemplate);
        builder = engine::CloneObject(*builderTemplate);
        // Comes after the elements, the roots and the holder are set, because the nodes and lines
        // are built from them.
        builder->CreateTrees({view});
        app.Frames(3);
    }
    // gtest calls this even when an ASSERT stopped SetUp halfway, hence the null checks. The panel
    // and `view` go with the canvas object, and the career world is released last.
    void TearDown() override {
        if (canvasObject) engine::DestroyImmediate(canvasObject);
        if (tree) engine::DestroyImmediate(tree->sceneObject());
        if (builder) engine::DestroyImmediate(builder->sceneObject());
        world.reset();
    }
    // Searches only the holder's direct children, by object name, which lacks the variant suffix:
    // "Separator_0_1" is found as "Separator". A selected node is no longer among them, so the
    // fallback returns the selection without comparing its name; null comes back only when nothing
    // is selected.
    TechTreeNode* Node(const std::string& name) const {
        engine::Transform& holder = *view->treeHolder->transform();
        for (std::size_t i = 0; i < holder.childCount(); ++i)
            if (holder.GetChild(i)->sceneObject()->name() == name)
                return holder.GetChild(i)->sceneObject()->GetComponent<TechTreeNode>();
        return view->selectedNode.Get();
    }
    // Gathers single segments, not whole links: a link with an elbow adds several entries, all
    // named "Line".
    std::vector<engine::RectTransform*> Lines() const {
        std::vector<engine::RectTransform*> lines;
        engine::Transform& holder = *view->treeHolder->transform();
        for (std::size_t i = 0; i < holder.childCount(); ++i)
            if (holder.GetChild(i)->sceneObject()->name() == "Line")
                lines.push_back(engine::RectTransform::Of(holder.GetChild(i)));
        return lines;
    }
    // The line segment whose screen box holds the point halfway between the node's bottom and its parent's
    // top.
    engine::RectTransform* LineBelow(const std::string& child, const std::string& parent) const {
        const Box c = ScreenBox(Node(child)->sceneObject());
        const Box p = ScreenBox(Node(parent)->sceneObject());
        // Screen y grows upward and the child sits above its parent. With the child's bottom at
        // 600 and the parent's top at 500, the probe lies at 550 under the child's centre.
        const Vector2 probe{c.centre().x, (c.min.y + p.max.y) / 2};
        for (engine::RectTransform* line : Lines()) {
            const Box box = ScreenBox(*line);
            // A box with both corners at the probe tests a single point. The width check passes
            // over horizontal pieces that cross it.
            if (box.Contains({probe, probe}, 0.0f) && box.width() < box.height()) return line;
        }
        // An elbow: its upper vertical piece sits under the child.
        const Vector2 upper{c.centre().x, c.min.y - 4};
        for (engine::RectTransform* line : Lines())
            if (ScreenBox(*line).Contains({upper, upper}, 0.0f)) return line;
        return nullptr;
    }
    // A pixel of the node's face clear of its picture, texts and lock: just below its top edge, centred.
    static Vector2 FaceEdge(const TechTreeNode& node) {
        const Box face = ScreenBox(node.element->sceneObject());
        // For a face 100 pixels high with its top at 500, this reads at 496.
        return {face.centre().x, face.max.y - 0.04f * face.height()};
    }

    // Declared first and so destroyed last, after the other members. The raw pointers below belong
    // to the scene and are destroyed in TearDown.
    WindowedEngine app;
    testing::GameLayersScope layers;
    std::unique_ptr<testing::CareerWorld> world;
    engine::SceneObject* canvasObject = nullptr;
    TechTreeView* view = nullptr;
    TechTree* tree = nullptr;
    TechTreeBuilder* builder = nullptr;
};

// Follows one upgrade through three screenshots: unbought in the tree, selected on the spot, and
// bought back in the tree. The colours expected come from the builder and the node themselves, so
// a restyled template does not break those checks.
TEST_F(TechTreePanelWindow, LinesShowTheirStateGreyNodesTheirLuminanceAndTheSelectionSitsOnItsSpot) {
    for (const char* name : {"Basics", "Liquids 1", "Separator", "Tech Tree Guide", "Engine Titan"})
        ASSERT_NE(Node(name), nullptr) << name;
    auto shot = app.Shot("tech-tree-panel");
    ASSERT_TRUE(shot);

    struct LineCase {
        const char* child;
        const char* parent;
        engine::Color colour;
    };
    // A line's colour follows from whether its parent is owned: the three above the owned basics
    // are unlocked, while the engine's line stays locked until "Liquids 1" is bought.
    const LineCase lines[] = {
        {"Liquids 1", "Basics", builder->unlockedColor},
        {"Separator", "Basics", builder->unlockedColor},
        {"Tech Tree Guide", "Basics", builder->unlockedColor},
        {"Engine Titan", "Liquids 1", builder->lockedColor},
    };
    for (const LineCase& c : lines) {
        engine::RectTransform* line = LineBelow(c.child, c.parent);
        ASSERT_NE(line, nullptr) << c.child;
        const engine::Color32 pixel = At(*shot, ScreenBox(*line).centre());
        EXPECT_TRUE(Near(pixel, Of(c.colour))) << c.child << ": " << Text(pixel);
    }

    // The owned basics keep the face's colour; unbought nodes and the card are grey: equal channels at
    // the face's luminance.
    const engine::Color face = Node("Basics")->grayOutColors.at(0).second;
    const engine::Color32 own = At(*shot, FaceEdge(*Node("Basics")));
    EXPECT_TRUE(Near(own, Of(face))) << Text(own);
    const engine::Color32 grey = Of(TechTreeNode::Gray(face));
    for (const char* name : {"Liquids 1", "Engine Titan", "Tech Tree Guide"}) {
        const engine::Color32 pixel = At(*shot, FaceEdge(*Node(name)));
        EXPECT_TRUE(Near(pixel, grey)) << name << ": " << Text(pixel) << " against " << Text(grey);
    }
    // Uses a wider tolerance than the checks above. If the face were nearly grey itself, a node
    // would pass both as coloured and as greyed, and those checks would prove nothing.
    EXPECT_FALSE(Near(own, grey, 10)) << "grey differs from the face's own colour";

    // Selected, the upgrade flies to the spot, enlarged, and shows its buy panel.
    TechTreeNode* upgrade = Node("Liquids 1");
    // Measured while the holder is scaled to 0.8; the size limits below rely on that.
    const float before = ScreenBox(upgrade->sceneObject()).width();
    // Invokes the click event directly, so neither the mouse position nor what lies on top plays a
    // part.
    upgrade->element->onClick.Invoke({InputType::MouseLeft, {{0, 0}}, true});
    // The limit of 300 frames keeps an animation that never ends from hanging the test.
    for (int frame = 0; frame < 300 && view->animating; ++frame) app.Frame();
    ASSERT_EQ(view->selectedNode.Get(), upgrade);
    app.Frames(15);  // the buy panel's popup
    auto selected = app.Shot("tech-tree-panel-selected");
    ASSERT_TRUE(selected);
    const Box spot = ScreenBox(view->selectedHolder->sceneObject());
    const Box box = ScreenBox(upgrade->sceneObject());
    EXPECT_NEAR(box.centre().x, spot.centre().x, 1.0f);
    EXPECT_NEAR(box.centre().y, spot.centre().y, 1.0f);
    // Enlarged toward the spot's scale of 1.25, as far as keeps the whole buy panel in the 540-wide window.
    EXPECT_GT(box.width(), before * 1.2f) << "enlarged";
    // A node 80 wide at scale 0.8 is 100 wide unscaled and 125 at the spot's 1.25, with one pixel
    // allowed for rounding. The check above asks for more than 96.
    EXPECT_LE(box.width(), before / 0.8f * 1.25f + 1.0f) << "no more than the spot's scale";
    const Box card = ScreenBox(upgrade->selectedHolder.Get());
    EXPECT_GE(card.min.x, 0.0f) << "the buy panel is not cut at the left";
    EXPECT_LE(card.max.x, 540.0f) << "the buy panel is not cut at the right";
    const Box buy = ScreenBox(dynamic_cast<TechTreeUpgradeNode*>(upgrade)->buyButton->sceneObject());
    // Reads near the button's top edge, clear of the middle: on a button 40 high the point is 16
    // above the centre, 4 below the top.
    EXPECT_TRUE(
        Near(At(*selected, buy.centre() + Vector2{0, buy.height() * 0.4f}), {0x3D, 0x8B, 0xFF, 255}, 8))
        << "the buy button shows";
    // The tree is hidden while a node is selected, so its lines can be checked again only after
    // the node has returned.
    EXPECT_FALSE(view->treeHolder->sceneObject()->activeSelf());

    // Bought: back in the tree, its line complete and the engine's line unlocked.
    dynamic_cast<TechTreeUpgradeNode*>(upgrade)->buyButton->onClick.Invoke(
        {InputType::MouseLeft, {{0, 0}}, true});
    EXPECT_EQ(CareerManager::main->state->funds, 460);
    // Waits for the selection to clear as well as for the animation to end, since the lookups
    // below need the node back under the holder.
    for (int frame = 0; frame < 300 && (view->animating || view->selectedNode); ++frame) app.Frame();
    // Restores the placement from SetUp, whatever the way back left, so the tree lies where the
    // first screenshot showed it.
    view->treeHolder->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
    view->treeHolder->SetAnchoredPosition({0, -330});
    app.Frames(3);
    auto bought = app.Shot("tech-tree-panel-bought");
    ASSERT_TRUE(bought);
    // The line's box is measured now but the pixel comes from the screenshot, so no frame may run
    // between the two.
    const engine::Color32 boughtLine = At(*bought, ScreenBox(*LineBelow("Liquids 1", "Basics")).centre());
    EXPECT_TRUE(Near(boughtLine, Of(builder->completeColor))) << Text(boughtLine);
    const engine::Color32 engineLine =
        At(*bought, ScreenBox(*LineBelow("Engine Titan", "Liquids 1")).centre());
    // The engine itself is still unbought: buying its parent moves its line from locked to
    // unlocked, not to complete.
    EXPECT_TRUE(Near(engineLine, Of(builder->unlockedColor))) << Text(engineLine);
    EXPECT_TRUE(Near(At(*bought, FaceEdge(*Node("Liquids 1"))), Of(face))) << "no longer grey";
}

}  // namespace
}  // namespace Tavo
