#include "src/career/TechTree.h"

#include "src/app/Base.h"
#include "src/app/GameIcons.h"
#include "src/career/InfoAsset.h"
#include "src/career/PartsUnlockAsset.h"
#include "src/career/UpgradeAsset.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/Variant.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace Tavo {
namespace {

using Items = std::vector<std::shared_ptr<const I_TechTreeData>>;

template <class Asset>
void AddAll(Items& items) {
    for (const auto& [name, asset] : GameIcons::GetNamedFiles_Dictionary<Asset>(""))
        if (asset) items.push_back(asset);
}

}  // namespace

void TechTree::OnCreate() {
    main = this;
}

std::vector<std::shared_ptr<const I_TechTreeData>> TechTree::GetAllAssets() {
    const PartsLoader* loader = Base::partsLoader.Get();
    PartsLoader::VariantMap loaded;
    const PartsLoader::VariantMap& variants =
        loader ? loader->partVariants : (loaded = PartsLoader::LoadPartVariants().second);
    Items items;
    for (const auto& [key, variant] : variants)
        if (variant.part && variant.GetVariant().cost > 0.0)
            items.push_back(std::make_shared<VariantRef>(variant));
    AddAll<PartsUnlockAsset>(items);
    AddAll<UpgradeAsset>(items);
    AddAll<InfoAsset>(items);

    // A variant that a pack lists is shown by the pack's node only.
    const Items snapshot = items;
    for (const auto& item : snapshot) {
        const auto* pack = dynamic_cast<const PartsUnlockAsset*>(item.get());
        if (!pack) continue;
        for (const VariantRef& listed : pack->parts) {
            const std::string key = listed.GetNameID();
            for (std::size_t i = items.size(); i-- > 0;)
                if (items[i]->Name_ID() == key) items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return items;
}

void TechTree::SetupRuntimeDictionary() {
    elements_Dictionary.clear();
    for (TT_Element& element : elements) {
        element.asset = nullptr;
        element.parent = nullptr;
        element.children.reset();
    }
    std::map<std::string, TT_Element*> byName;
    for (TT_Element& element : elements)
        if (!byName.emplace(element.name_ID, &element).second)
            throw std::invalid_argument("Tech tree: two elements place '" + element.name_ID + "'");

    // A later item of the same key replaces an earlier one.
    for (const auto& item : GetAllAssets())
        if (auto found = byName.find(item->Name_ID()); found != byName.end()) found->second->asset = item;
    for (const auto& [name, element] : byName)
        if (element->asset) elements_Dictionary.emplace(name, element);

    // Elements without an item take no part: no parent, no place in a children list.
    for (TT_Element& element : elements) {
        if (!element.asset) continue;
        const auto parent = elements_Dictionary.find(element.parent_Name_ID);
        if (parent != elements_Dictionary.end()) element.parent = parent->second;
    }
    for (TT_Element& element : elements) {
        if (!element.parent) continue;
        if (!element.parent->children) element.parent->children.emplace();
        element.parent->children->push_back(&element);
    }
}

void TechTree::SyncElementsWithAssets() {
    // The links point into `elements`, which changes size below; they are rebuilt at the end.
    elements_Dictionary.clear();
    for (TT_Element& element : elements) {
        element.parent = nullptr;
        element.children.reset();
    }
    const Items items = GetAllAssets();
    for (const auto& item : items) {
        const std::string key = item->Name_ID();
        const bool placed = std::any_of(elements.begin(), elements.end(),
                                        [&](const TT_Element& element) { return element.name_ID == key; });
        if (placed) continue;
        TT_Element added;
        added.name_ID = key;  // a root at (0, 0) until laid out below
        elements.push_back(std::move(added));
    }
    std::set<std::string> names;
    for (const auto& item : GetAllAssets()) names.insert(item->Name_ID());
    std::erase_if(elements, [&](const TT_Element& element) { return !names.contains(element.name_ID); });
    for (TT_Element& element : elements)
        if (!names.contains(element.parent_Name_ID)) element.parent_Name_ID.clear();
    SetupRuntimeDictionary();

    int lone = 0;
    for (TT_Element& element : elements) {
        if (element.HasParent() || element.HasChildren()) continue;
        element.anchor = engine::Vector2(static_cast<float>(-5000 + 600 * (lone % 6)),
                                         static_cast<float>(200 * (lone / 6)));
        ++lone;
    }
}

}  // namespace Tavo
