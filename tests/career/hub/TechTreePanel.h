/*
 * Scaffolding for tests of the research screen: it writes small JSON records into a temporary
 * resource root and assembles a tech tree, a builder and a view from plain scene objects. A test
 * puts a ResourceFolder in place first, then makes a TechTreePanel, may reshape its templates, and
 * calls Build, which hands elements and roots over and has the builder fill the view's holder with
 * nodes and lines. Tests then find those nodes by item name. Both helper classes undo their work
 * in their destructors, so they must be destroyed while the engine still runs.
 */
#pragma once
#include "src/app/services/SpaceCenterHub.h"
#include "src/career/CareerFields.h"
#include "src/career/TT_Element.h"
#include "src/career/TechTree.h"
#include "src/career/hub/TechTreeBuilder.h"
#include "src/career/hub/TechTreeInfoNode.h"
#include "src/career/hub/TechTreePartsNode.h"
#include "src/career/hub/TechTreeUpgradeNode.h"
#include "src/career/hub/TechTreeView.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/assets/Resources.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace Tavo::testing {

// Built-in resources of these files alone, in a fresh folder that goes again with the object.
class ResourceFolder {
public:
    // Remembers the current root before replacing it, so these objects may nest as long as they
    // are destroyed in reverse order of creation.
    explicit ResourceFolder(const std::map<std::string, std::string>& files)
        : previous_(engine::Resources::root()) {
        std::random_device random;
        // Two random numbers in the name keep test processes running side by side out of each
        // other's folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("kestrel-tech-tree-panel-" + std::to_string(random()) + "-" + std::to_string(random()));
        for (const auto& [path, text] : files) {
            // An output stream does not create missing directories, so the parent of a path such
            // as "Career/Base.record.json" has to be made first.
            std::filesystem::create_directories((folder_ / path).parent_path());
            // The temporary stream closes at the end of this statement, so the text is on disk
            // before the root is switched.
            std::ofstream(folder_ / path) << text;
        }
        engine::Resources::SetRoot(folder_);
    }
    ~ResourceFolder() {
        // The root goes back before the folder is deleted, so it does not point at a folder that
        // is gone.
        engine::Resources::SetRoot(previous_);
        std::error_code ignored;
        // The overload with an error code reports a failed removal there instead of throwing,
        // which inside a destructor would end the process.
        std::filesystem::remove_all(folder_, ignored);
    }
    // A copy would restore the root and delete the folder a second time.
    ResourceFolder(const ResourceFolder&) = delete;
    ResourceFolder& operator=(const ResourceFolder&) = delete;

private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

// The title is pasted into the JSON as it is, so it must not contain quotes or backslashes. The
// cost is written with six decimals: 5 becomes 5.000000.
inline std::string UpgradeRecord(double cost, const std::string& title = "T") {
    return R"({"type": "UpgradeAsset", "fields": {"title": ")" + title +
           R"(", "description": "D", "cost": )" + std::to_string(cost) + "}}";
}
inline std::string CardRecord(const std::string& title = "Card") {
    return R"({"type": "InfoAsset", "fields": {"title": ")" + title + R"(", "info": "I"}})";
}
// A pack of no parts: its node is a parts node without a preview.
inline std::string PackRecord(double cost) {
    return R"({"type": "PartsUnlockAsset", "fields": {"displayName": "Pack", "parts": [], "cost": )" +
           std::to_string(cost) + "}}";
}

// Sets just the three fields the layout tests vary; the rest keep the defaults of TT_Element. An
// empty parent is what a root element gets.
inline TT_Element Element(std::string name, std::string parent = "", engine::Vector2 anchor = {-1, -1}) {
    TT_Element element;
    element.name_ID = std::move(name);
    element.parent_Name_ID = std::move(parent);
    element.anchor = anchor;
    return element;
}

// A hub that counts how often the research progress was asked to refresh.
class CountingHub final : public SpaceCenterHub {
public:
    void ExitToMainMenu() override {}
    void EnterBuild() override {}
    void UpdateCareerProgressText() override { ++progressUpdates; }
    int progressUpdates = 0;
};

// The research panel over a tree, as the hub holds them: a tech tree, a builder whose node templates are
// plain objects (the parts node `nodeSize` at `pivot`, the others of other sizes and pivots, which the
// placement must ignore), and a view with its holders. Needs a running engine; the templates sit under an
// inactive object.
class TechTreePanel {
public:
    // The three line colours differ from each other, so a test can tell a line's state from its
    // image colour alone.
    static constexpr engine::Color kLocked{0.25f, 0.25f, 0.25f, 1.0f};
    static constexpr engine::Color kUnlocked{0.0f, 0.5f, 1.0f, 1.0f};
    static constexpr engine::Color kComplete{0.0f, 1.0f, 0.0f, 1.0f};
    // The colour of every node face before grey-out.
    static constexpr engine::Color kFace{1.0f, 0.5f, 0.0f, 0.8f};

    // Builds everything except the tree's contents: the view has no roots and the tree no elements
    // until Build is called.
    explicit TechTreePanel(engine::Vector2 nodeSize = {100, 60}, engine::Vector2 pivot = {0.5f, 0.5f}) {
        CareerFields::Register();
        templates_ = engine::SceneObject::Create("Templates");
        templates_->SetActive(false);
        engine::Transform* under = templates_->transform();

        builder = engine::SceneObject::Create("Builder")->AddComponent<TechTreeBuilder>();
        builder->partsPrefab = PartsTemplate(under, nodeSize, pivot);
        builder->upgradePrefab = UpgradeTemplate(under);
        builder->infoPrefab = InfoTemplate(under);
        // The line template carries an Image because tests read a line's state from that
        // component's colour.
        auto* line =
            engine::SceneObject::Create("Line Template", under)->AddComponent<engine::RectTransform>();
        line->sceneObject()->AddComponent<engine::Image>();
        builder->linePrefab = line;
        builder->lockedColor = kLocked;
        builder->unlockedColor = kUnlocked;
        builder->completeColor = kComplete;

        tree = engine::SceneObject::Create("Tech Tree")->AddComponent<TechTree>();

        engine::SceneObject* panel = engine::SceneObject::Create("Research");
        panel->AddComponent<engine::RectTransform>()->SetSizeDelta({540, 960});
        engine::SceneObject* background = engine::SceneObject::Create("Background", panel->transform());
        background->AddComponent<engine::RectTransform>()->SetSizeDelta({540, 960});
        view = panel->AddComponent<TechTreeView>();
        view->tabBackground = background->AddComponent<Button>();
        // The tree holder and the selected spot are siblings under the panel, so moving, scaling
        // or hiding the tree leaves a selected node alone.
        view->treeHolder = engine::SceneObject::Create("Tree Holder", panel->transform())
                               ->AddComponent<engine::RectTransform>();
        view->selectedHolder = engine::SceneObject::Create("Selected Spot", panel->transform())
                                   ->AddComponent<engine::RectTransform>();
    }
    // Immediate destruction lets a test make one panel after another in a loop without leftovers
    // from the previous round. A node that is selected at this moment hangs under the panel and
    // goes with it.
    ~TechTreePanel() {
        engine::DestroyImmediate(view->sceneObject());
        engine::DestroyImmediate(tree->sceneObject());
        engine::DestroyImmediate(builder->sceneObject());
        engine::DestroyImmediate(templates_);
    }
    // A copy would hold the same raw pointers and destroy the same scene objects again.
    TechTreePanel(const TechTreePanel&) = delete;
    TechTreePanel& operator=(const TechTreePanel&) = delete;

    // Builds the view over these elements with one root.
    void Build(std::vector<TT_Element> elements, const std::string& root,
               engine::Vector2 rootPosition = {0, 0}) {
        // CreateTrees is handed only the view, so the elements and the roots have to be in place
        // before it is called.
        tree->elements = std::move(elements);
        view->roots = {{root, rootPosition}};
        builder->CreateTrees({view});
    }

    // Card templates centred on their pivot, as the game's are, with these sizes: lines meet their edges.
    void ShapeCards(engine::Vector2 upgradeSize, engine::Vector2 infoSize) const {
        // This edits the templates that the nodes are copied from, so it has to run before Build;
        // nodes that already exist keep their shape. The parts template is left alone, as its size
        // and pivot come from the constructor.
        for (const auto& [node, size] :
             {std::pair<TechTreeNode*, engine::Vector2>{builder->upgradePrefab.Get(), upgradeSize},
              {builder->infoPrefab.Get(), infoSize}}) {
            auto* rect = node->sceneObject()->GetComponent<engine::RectTransform>();
            rect->SetPivot({0.5f, 0.5f});
            rect->SetSizeDelta(size);
        }
    }

    engine::Transform& Holder() const { return *view->treeHolder->transform(); }
    // The node made for the item, or null.
    TechTreeNode* Node(const std::string& name) const {
        // Lines are children of the holder too, so the search goes by object name. The first child
        // with the name decides the result.
        for (std::size_t i = 0; i < Holder().childCount(); ++i)
            if (engine::SceneObject* child = Holder().GetChild(i)->sceneObject(); child->name() == name)
                return child->GetComponent<TechTreeNode>();
        // While a node is selected it hangs under the selected spot and not under the holder, so
        // the loop above misses it and the view has to be asked.
        if (TechTreeNode* selected = view->selectedNode.Get();
            selected && selected->sceneObject()->name() == name)
            return selected;
        return nullptr;
    }
    template <class T>
    T& NodeOf(const std::string& name) const {
        // The name must belong to a built node of exactly this kind or one derived from it, since
        // the result of the cast is dereferenced unchecked.
        return *dynamic_cast<T*>(Node(name));
    }
    // Lines come in sibling order, which differs from the order they were made in: the line made
    // first is the last entry.
    std::vector<engine::RectTransform*> Lines() const {
        std::vector<engine::RectTransform*> lines;
        for (std::size_t i = 0; i < Holder().childCount(); ++i)
            if (engine::SceneObject* child = Holder().GetChild(i)->sceneObject(); child->name() == "Line")
                lines.push_back(child->GetComponent<engine::RectTransform>());
        return lines;
    }
    // "(none)" tells a text that was never assigned from one that is set but empty, as the cost of
    // a locked upgrade is.
    static std::string Text(const engine::Ref<TextAdapter>& text) { return text ? text->Text() : "(none)"; }

    // Valid from the constructor to the destructor, which destroys the scene objects these
    // components sit on.
    TechTreeBuilder* builder = nullptr;
    TechTree* tree = nullptr;
    TechTreeView* view = nullptr;

private:
    static engine::SceneObject* Child(engine::SceneObject* parent, const std::string& name,
                                      bool active = true) {
        engine::SceneObject* child = engine::SceneObject::Create(name, parent->transform());
        child->AddComponent<engine::RectTransform>();
        child->SetActive(active);
        return child;
    }
    static TextAdapter* TextIn(engine::SceneObject* parent, const std::string& name) {
        engine::SceneObject* child = Child(parent, name);
        child->AddComponent<engine::TextLabel>();
        return child->AddComponent<TextAdapter>();
    }
    // The parts the three kinds share: a face to click, a lock, the two holders.
    template <class Node>
    static Node* NodeTemplate(engine::Transform* under, const std::string& name, engine::Vector2 size,
                              engine::Vector2 pivot) {
        // Node must offer the members assigned below. The face and the lock go under the
        // unselected holder, so they vanish with it when the node is selected.
        engine::SceneObject* root = engine::SceneObject::Create(name, under);
        auto* rect = root->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetPivot(pivot);
        auto* node = root->AddComponent<Node>();
        engine::SceneObject* unselected = Child(root, "Unselected");
        engine::SceneObject* face = Child(unselected, "Face");
        face->AddComponent<engine::Image>()->SetColor(kFace);
        node->element = face->AddComponent<Button>();
        // The face image is the single entry, so tests of the grey-out read index 0.
        node->grayOut = {face->GetComponent<engine::Image>()};
        node->locked = Child(unselected, "Lock");
        node->unselectedHolder = unselected;
        // Starts inactive, so a fresh node shows its unselected side.
        node->selectedHolder = Child(root, "Selected", false);
        return node;
    }
    static TechTreePartsNode* PartsTemplate(engine::Transform* under, engine::Vector2 size,
                                            engine::Vector2 pivot) {
        auto* node = NodeTemplate<TechTreePartsNode>(under, "Parts Template", size, pivot);
        // The preview sits beside the two holders and not in one of them, so switching between the
        // selected and unselected sides does not hide it.
        node->partPreview = Child(node->sceneObject(), "Preview")->AddComponent<engine::RawImage>();
        node->costTextSelected = TextIn(node->selectedHolder.Get(), "Cost");
        node->buyButton = Child(node->selectedHolder.Get(), "Buy")->AddComponent<Button>();
        return node;
    }
    static TechTreeUpgradeNode* UpgradeTemplate(engine::Transform* under) {
        // A flat shape with its pivot in the lower left corner, unlike the parts node's default,
        // so a layout that used this template's shape would show up in positions.
        auto* node = NodeTemplate<TechTreeUpgradeNode>(under, "Upgrade Template", {300, 20}, {0.0f, 0.0f});
        node->title = TextIn(node->unselectedHolder.Get(), "Title");
        // The price appears twice under the same object name, once in each holder; the two are
        // told apart by their parent.
        node->costText = TextIn(node->unselectedHolder.Get(), "Cost");
        node->description = TextIn(node->selectedHolder.Get(), "Description");
        node->costTextSelected = TextIn(node->selectedHolder.Get(), "Cost");
        node->buyButton = Child(node->selectedHolder.Get(), "Buy")->AddComponent<Button>();
        return node;
    }
    static TechTreeInfoNode* InfoTemplate(engine::Transform* under) {
        // A card has no price and no buy button; opening it is the only thing a player can do with
        // it.
        auto* node = NodeTemplate<TechTreeInfoNode>(under, "Info Template", {40, 400}, {1.0f, 1.0f});
        node->title = TextIn(node->unselectedHolder.Get(), "Title");
        node->info = TextIn(node->selectedHolder.Get(), "Info");
        return node;
    }

    // Parent of the four templates. It is destroyed last, after the builder that refers to them.
    engine::SceneObject* templates_ = nullptr;
};

}  // namespace Tavo::testing
