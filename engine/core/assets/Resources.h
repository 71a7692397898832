#pragma once
#include "engine/core/assets/AssetFile.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

#include <concepts>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

// The built-in resources: the files under the asset folder (and any extra roots, see AddRoot), found by
// kind and by path. A resource path is a file's path under its folder without the kind's extension
// ("Parts/Engines/Small Engine"); the asset's name is its last part. Kinds:
//  - templates ("*.template.json", TemplateLoader): asked for by a component type T, every template whose
//    root has a T, as that T (needs a running engine; templates go with it);
//  - data records ("*.record.json": {"type": "ResourceType", "fields": {...}}): any default-constructible
//    type registered in the FieldRegistry, read through its fields;
//  - files: TextAsset (".txt"), TextureFile (".png", ".jpg", ".jpeg"), AudioClipFile (".wav"), and kinds
//    that higher layers add with RegisterFileKind.
// A file belongs to the kinds with the longest extension it ends with (so "a.record.json" is never a
// ".json" file). Everything is loaded once and shared. A bad file is logged once and left out; it never
// stops the others loading. Main thread only.
class Resources {
public:
    // Templates come as their root's component, valid while the engine runs and until Clear; other
    // assets as shared, immutable objects.
    template <class T>
    using Handle = std::conditional_t<std::derived_from<T, Component>, T*, std::shared_ptr<const T>>;

    // The asset folder: $KESTREL_ASSETS_DIR, else the source tree's assets/.
    static const std::filesystem::path& root();
    // Another folder (tests), alone: extra roots are dropped. Forgets all that was found and loaded before,
    // as Clear does.
    static void SetRoot(std::filesystem::path folder);
    // A further folder whose files join the same tree (assets generated at build time); a name found under
    // two roots is a duplicate like any other. Adding a folder twice changes nothing. Forgets, as Clear does.
    static void AddRoot(std::filesystem::path folder);
    // Takes a folder added by AddRoot out of the tree: its files are found no more. What was already
    // loaded from any root stays loaded until Clear, since a running game may still hold it.
    static void RemoveRoot(const std::filesystem::path& folder);
    // Forgets all that was found and loaded, so changed files are read again. Templates read before are
    // destroyed (references to them read as empty); other assets live on with whoever shares them.
    static void Clear();

    // A kind of asset read from files ending in one of `extensions` (".png"); `load` may throw an
    // AssetError for a file it cannot use.
    template <class T>
    static void RegisterFileKind(std::vector<std::string> extensions,
                                 std::function<std::shared_ptr<const T>(const AssetFile& file)> load) {
        RegisterKind(typeid(T), TypeRegistry::SimpleName(typeid(T)), std::move(extensions),
                     [load = std::move(load)](const AssetFile& file) -> std::shared_ptr<const void> {
                         return load(file);
                     });
    }

    // Every asset of kind T at `path` or below it, in resource path order ("" is the whole tree), except
    // those at or below any of `excluded`.
    template <class T>
    static std::vector<Handle<T>> LoadAll(std::string_view path,
                                          const std::vector<std::string>& excluded = {}) {
        std::vector<Handle<T>> out;
        for (const auto& found : Find<T>(path, excluded)) out.push_back(found.asset);
        return out;
    }

    // The same keyed by asset name; two assets of one name are an error (logged; the first is kept).
    template <class T>
    static std::map<std::string, Handle<T>> LoadDictionary(std::string_view path,
                                                           const std::vector<std::string>& excluded = {}) {
        std::map<std::string, Handle<T>> out;
        std::map<std::string, std::string> where;
        for (const auto& found : Find<T>(path, excluded)) {
            auto [it, added] = where.emplace(found.name, found.displayPath);
            if (added)
                out.emplace(found.name, found.asset);
            else
                ReportDuplicate(TypeRegistry::SimpleName(typeid(T)), found.name, it->second,
                                found.displayPath);
        }
        return out;
    }

    // The asset of kind T with that name anywhere in the tree, or null when there is none or it is bad.
    template <class T>
    static Handle<T> Load(std::string_view name) {
        try {
            if constexpr (std::derived_from<T, Component>) {
                SceneObject* root = FindTemplate(name);
                return root ? root->GetComponent<T>() : nullptr;
            } else {
                return std::static_pointer_cast<const T>(FindAsset(typeid(T), name));
            }
        } catch (const std::exception&) {
            return nullptr;  // logged when it first failed to load
        }
    }

    // The template of that name, or null when there is none; throws an AssetError when it is bad.
    static SceneObject* FindTemplate(std::string_view name);
    // The asset of that kind and name, or null when there is none; throws an AssetError when it is bad.
    static std::shared_ptr<const void> FindAsset(std::type_index kind, std::string_view name);
    static std::string KindName(std::type_index kind);

    // Loads every asset of every kind and returns each error and warning met (bad files, duplicate names
    // within a kind, warnings of readers). Templates need a running engine.
    static std::vector<std::string> CheckAll();

private:
    template <class T>
    struct FoundOf {
        std::string name;
        std::string displayPath;
        Handle<T> asset;
    };
    struct FoundTemplate {
        std::string name;
        std::string displayPath;
        SceneObject* root;
    };
    struct FoundAsset {
        std::string name;
        std::string displayPath;
        std::shared_ptr<const void> asset;
    };

    template <class T>
    static std::vector<FoundOf<T>> Find(std::string_view path, const std::vector<std::string>& excluded) {
        std::vector<FoundOf<T>> out;
        if constexpr (std::derived_from<T, Component>) {
            for (const FoundTemplate& found : FindTemplates(path, excluded))
                if (T* component = found.root->GetComponent<T>())
                    out.push_back({found.name, found.displayPath, component});
        } else {
            for (const FoundAsset& found : FindAssets(typeid(T), path, excluded))
                out.push_back(
                    {found.name, found.displayPath, std::static_pointer_cast<const T>(found.asset)});
        }
        return out;
    }
    static void RegisterKind(std::type_index type, std::string name, std::vector<std::string> extensions,
                             std::function<std::shared_ptr<const void>(const AssetFile&)> load);
    static std::vector<FoundTemplate> FindTemplates(std::string_view path,
                                                    const std::vector<std::string>& excluded);
    static std::vector<FoundAsset> FindAssets(std::type_index kind, std::string_view path,
                                              const std::vector<std::string>& excluded);
    static void ReportDuplicate(const std::string& kind, const std::string& name, const std::string& first,
                                const std::string& second);
};

}  // namespace engine
