#pragma once
#include "src/career/TT_Element.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tavo {

class I_TechTreeData;
class TechTreeBuilder;

// The career's tech tree: the authored elements, each placing one item (a costed part variant, a parts
// pack, an upgrade or an information card) under a parent element. The hub's builder links them once per
// scene through SetupRuntimeDictionary; completeness is always read anew from the career.
class TechTree : public engine::Behaviour {
public:
    static inline engine::Ref<TechTree> main;

    engine::Ref<TechTreeBuilder> creator;
    std::vector<TT_Element> elements;
    // Run time: by name_ID, only the elements that received an item. Points into `elements`.
    std::map<std::string, TT_Element*> elements_Dictionary;

    // Every item the tree can show: costed variants of the loaded parts (in key order), then every parts
    // pack, upgrade and information card of the built-in resources, leaving out the variants that a pack
    // lists.
    static std::vector<std::shared_ptr<const I_TechTreeData>> GetAllAssets();

    // Attaches the items to their elements and links parents and children, anew. Two elements with one
    // name_ID are an authoring error: throws std::invalid_argument and leaves every element unlinked.
    void SetupRuntimeDictionary();
    // Authoring upkeep: adds an element for every item without one, drops the elements of items that are
    // gone and their dangling parent names, relinks, then lays the lone elements out in rows of six.
    void SyncElementsWithAssets();

protected:
    void OnCreate() override;
};

}  // namespace Tavo
