/*
 * Finds asset files under a main folder and any extra ones, loads them by kind and keeps the
 * results. One shared State holds the sorted file index, built on first use, the table of kinds,
 * and caches of file assets, records and templates keyed by full path. A lookup filters the index
 * with FilesOf, then calls a Load function that fills or reuses a cache entry. Errors stay in the
 * entry, so a bad file is not tried again on each lookup. Searches by path skip failed entries,
 * searches by name throw their error, and CheckAll collects them.
 */
#include "engine/core/assets/Resources.h"

#include "engine/core/AsciiCase.h"
#include "engine/core/assets/AssetError.h"
#include "engine/core/assets/AudioClipFile.h"
#include "engine/core/Destroy.h"
#include "engine/core/Engine.h"
#include "engine/core/templates/FieldReadContext.h"
#include "engine/core/templates/FieldRegistry.h"
#include "engine/core/assets/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/core/assets/TextAsset.h"
#include "engine/core/assets/TextureFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <utility>

#ifndef KESTREL_ASSETS_DIR
// Without a path from the build, the folder is taken relative to the working directory.
#define KESTREL_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {

namespace fs = std::filesystem;

enum class Category { Template, Record, File };

// One row of the kind table. `load` is null for templates and records, which LoadTemplate and
// LoadRecord read; only File kinds go through it.
struct Kind {
    std::type_index type;
    std::string name;
    Category category;
    std::vector<std::string> extensions;  // lower case
    std::function<std::shared_ptr<const void>(const AssetFile&)> load;
};

struct IndexedFile {
    std::string relative;  // "Parts/Tank.template.json", under whichever root holds it
    fs::path path;
};

// One load attempt of one file as one kind: the asset, or why not.
struct Entry {
    // Set before the load is tried, so a failure counts as done too and is not repeated.
    bool done = false;
    std::shared_ptr<const void> asset;
    std::type_index recordType = typeid(void);  // records only
    std::string error;
    std::vector<std::string> warnings;
};

// An empty `root` with `failed` unset means the file is still to be read, or must be read again.
struct TemplateEntry {
    Ref<SceneObject> root;  // empties when the engine that held it goes; then it is read again
    // Set while the loader runs; finding it set means the template was reached from itself.
    bool loading = false;
    bool failed = false;
    std::string error;
    std::vector<std::string> warnings;
};

fs::path DefaultRoot() {
    // A variable that is set but empty counts as not set.
    if (const char* folder = std::getenv("KESTREL_ASSETS_DIR"); folder && *folder) return folder;
    return KESTREL_ASSETS_DIR;
}

// For kinds whose constructor takes the AssetFile alone: the asset keeps the location, and the
// bytes are read later through ReadBytes.
template <class T>
std::shared_ptr<const void> Make(const AssetFile& file) {
    return std::make_shared<const T>(file);
}

struct State {
    fs::path root = DefaultRoot();
    std::vector<fs::path> extraRoots;
    std::vector<Kind> kinds;
    // No value means not scanned yet, while an empty list means scanned with nothing found.
    // Resetting it makes the next lookup scan again.
    std::optional<std::vector<IndexedFile>> index;
    // Keyed by the file's full path: two roots may hold the same relative path.
    std::map<std::pair<std::type_index, std::string>, Entry> assets;  // (kind, full path)
    std::map<std::string, Entry> records;                             // full path
    std::uint64_t recordsEngine = 0;  // the engine the records were read under; 0 for none
    std::map<std::string, TemplateEntry> templates;                   // full path
    // Holds kind and name, such as "template/Tank", for the clashes ByName has already logged.
    std::set<std::string> reportedDuplicates;

    State() {
        kinds.push_back({typeid(SceneObject), "template", Category::Template, {".template.json"}, nullptr});
        // Record files of all types share this row. The type of each is learned from its contents,
        // so typeid(void) here is never compared.
        kinds.push_back({typeid(void), "record", Category::Record, {".record.json"}, nullptr});
        // The text is read at load time, unlike the two kinds below, so an unreadable file fails
        // here already.
        kinds.push_back({typeid(TextAsset), "TextAsset", Category::File, {".txt"}, [](const AssetFile& file) {
                             return std::static_pointer_cast<const void>(
                                 std::make_shared<const TextAsset>(file.name, file.ReadText()));
                         }});
        kinds.push_back({typeid(TextureFile),
                         "TextureFile",
                         Category::File,
                         {".png", ".jpg", ".jpeg"},
                         Make<TextureFile>});
        kinds.push_back(
            {typeid(AudioClipFile), "AudioClipFile", Category::File, {".wav"}, Make<AudioClipFile>});
    }

    // Drops all that was derived from files; the roots and the registered kinds stay.
    void Forget() {
        // Trees read from the old files would otherwise stay in the asset scene for the engine's life.
        for (auto& [path, entry] : templates)
            if (entry.root) DestroyImmediate(entry.root.Get());
        index.reset();
        assets.clear();
        records.clear();
        templates.clear();
        reportedDuplicates.clear();
    }
};

// Created at the first call, so it is ready whatever the order in which static objects elsewhere
// are set up.
State& state() {
    static State s;
    return s;
}

// Adds to `out` and throws no file system error for a bad folder: a missing one is logged and adds
// nothing, and one that fails midway keeps the files found so far.
void IndexRoot(const fs::path& root, std::vector<IndexedFile>& out) {
    std::error_code error;
    if (!fs::is_directory(root, error)) {
        Log::Error("The asset folder '" + root.string() + "' does not exist");
        return;
    }
    for (auto it =
             fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        // Paths are stored with '/' on every platform, since Describe and Under look for that
        // character.
        if (it->is_regular_file(error))
            out.push_back({it->path().lexically_relative(root).generic_string(), it->path()});
    }
    if (error)
        Log::Error("The asset folder '" + root.string() + "' cannot be read fully: " + error.message());
}

const std::vector<IndexedFile>& Index() {
    State& s = state();
    if (s.index) return *s.index;
    // Made before the scan, so a scan that finds nothing is remembered as well.
    s.index.emplace();
    IndexRoot(s.root, *s.index);
    // Extra roots follow in the order they were added, which the stable sort keeps for equal
    // relative paths.
    for (const fs::path& extra : s.extraRoots) IndexRoot(extra, *s.index);
    // Stable: where two roots hold the same relative path, the main root's file comes first.
    std::stable_sort(s.index->begin(), s.index->end(),
                     [](const IndexedFile& a, const IndexedFile& b) { return a.relative < b.relative; });
    return *s.index;
}

std::string KeyOf(const AssetFile& file) {
    return file.path.generic_string();
}

// The longest extension of any kind that the file ends with, or empty.
std::string MatchedExtension(const std::string& relative) {
    // With a ".json" kind registered, "a.record.json" ends with both ".json" and ".record.json";
    // the longer one wins, so it stays a record. The path must be longer than the extension, so
    // that Describe has something left to use as resource path.
    const std::string lower = AsciiCase::Lower(relative);
    std::string best;
    for (const Kind& kind : state().kinds)
        for (const std::string& extension : kind.extensions)
            if (extension.size() > best.size() && lower.size() > extension.size() &&
                lower.ends_with(extension))
                best = extension;
    return best;
}

// `extension` must be the one MatchedExtension gave for this file. It is cut off by length, as the
// file may spell it in capitals: "Parts/Tank.PNG" with ".png" gives the resource path "Parts/Tank"
// and the name "Tank".
AssetFile Describe(const IndexedFile& file, const std::string& extension) {
    AssetFile out;
    out.resourcePath = file.relative.substr(0, file.relative.size() - extension.size());
    size_t slash = out.resourcePath.rfind('/');
    out.name = slash == std::string::npos ? out.resourcePath : out.resourcePath.substr(slash + 1);
    out.displayPath = file.relative;
    out.path = file.path;
    return out;
}

// Lets callers write "/Parts/" for "Parts". The result points into the caller's string and must
// not outlive it.
std::string_view Trimmed(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    return path;
}

// Matches whole path parts: "Parts/Tank" is under "Parts", but "Parts2/Tank" is not, as the
// character after the match is '2' and not '/'. That index is in range because the sizes differ by
// then. An empty path covers the whole tree.
bool Under(const std::string& resourcePath, std::string_view path) {
    path = Trimmed(path);
    if (path.empty()) return true;
    return resourcePath.starts_with(path) &&
           (resourcePath.size() == path.size() || resourcePath[path.size()] == '/');
}

// The files of a kind at or below `path`, not excluded, in resource path order.
std::vector<AssetFile> FilesOf(const Kind& kind, std::string_view path,
                               const std::vector<std::string>& excluded) {
    std::vector<AssetFile> out;
    for (const IndexedFile& file : Index()) {
        const std::string extension = MatchedExtension(file.relative);
        if (extension.empty() ||
            std::find(kind.extensions.begin(), kind.extensions.end(), extension) == kind.extensions.end())
            continue;
        AssetFile described = Describe(file, extension);
        if (!Under(described.resourcePath, path)) continue;
        if (std::any_of(excluded.begin(), excluded.end(), [&](const std::string& e) {
                // Under takes an empty path as the whole tree, so an empty exclusion is ignored
                // here; otherwise it would leave out every file.
                return !Trimmed(e).empty() && Under(described.resourcePath, e);
            }))
            continue;
        out.push_back(std::move(described));
    }
    return out;
}

// Template and record rows are found by category alone, and State's constructor adds both, so
// callers use those results without a null check. For File, null means the type is not a file
// kind. The pointer leads into `kinds`, so no new kind may be added while it is in use.
const Kind* KindOf(std::type_index type, Category category) {
    for (const Kind& kind : state().kinds)
        if (kind.category == category && (category != Category::File || kind.type == type)) return &kind;
    return nullptr;
}

void Fail(Entry& entry, const std::string& error) {
    entry.error = error;
    Log::Error(error);
}

// The reference stays good while other entries are added, since a std::map does not move its
// elements; clearing the cache ends it.
const Entry& LoadFileAsset(const Kind& kind, const AssetFile& file) {
    Entry& entry = state().assets[{kind.type, KeyOf(file)}];
    if (entry.done) return entry;
    entry.done = true;
    try {
        entry.asset = kind.load(file);
        // A loader may return null instead of throwing. Both leave an error text, which FindAsset
        // needs for its exception.
        if (!entry.asset) Fail(entry, file.displayPath + ": the file is not a usable " + kind.name);
    } catch (const AssetError& e) {
        Fail(entry, e.what());
    } catch (const std::exception& e) {
        // Messages of other exceptions need not name the file, so its path is put in front.
        Fail(entry, file.displayPath + ": " + e.what());
    }
    return entry;
}

const Entry& LoadRecord(const AssetFile& file) {
    // A record names templates of the engine it was read under; the next engine reads it again.
    State& s = state();
    if (const Engine* engine = Engine::main(); engine && engine->serial() != s.recordsEngine) {
        // Records read before any engine was seen are kept when the first one appears; a later
        // engine with another serial empties the cache.
        if (s.recordsEngine != 0) s.records.clear();
        s.recordsEngine = engine->serial();
    }
    Entry& entry = s.records[KeyOf(file)];
    if (entry.done) return entry;
    entry.done = true;
    try {
        JsonFile document(file.ReadText(), file.displayPath);
        const JsonValue root = document.root();
        FieldReadContext context(file.displayPath, false);
        if (!root.IsObject()) context.FailType(root, "an object with \"type\" and \"fields\"");
        // Without this check a misspelt "fields" would go unnoticed and leave the record with its
        // default values.
        root.ForEachMember([&](const std::string& name, JsonValue) {
            if (name != "type" && name != "fields")
                context.Fail("a record file has no member \"" + name + "\"");
        });
        auto type = root.Member("type");
        if (!type || !type->IsString()) context.Fail("a record file needs the \"type\" of its record");
        const std::string& typeName = type->AsString();
        const TypeInfo* info = TypeRegistry::Find(typeName);
        std::shared_ptr<void> record = info ? FieldRegistry::MakeRecord(info->type) : nullptr;
        // Covers both an unknown type name and a type that FieldRegistry cannot make; past this
        // point `info` is not null.
        if (!record) context.Fail("'" + typeName + "' is not a registered record type");
        // "fields" may be left out; the record then stays as MakeRecord built it.
        if (auto fields = root.Member("fields")) {
            auto scope = context.Enter(typeName);
            FieldRegistry::ReadRecord(info->type, record.get(), *fields, context);
        }
        // Stored only after all fields have been read, so a record that fails halfway leaves
        // `asset` null.
        entry.asset = std::move(record);
        entry.recordType = info->type;
        entry.warnings = context.warnings();
    } catch (const AssetError& e) {
        Fail(entry, e.what());
    }
    return entry;
}

// Has no `done` flag as the other caches do: a loaded template is reused only while its root
// object lives, and a failed one stays failed until Forget.
TemplateEntry& LoadTemplate(const AssetFile& file) {
    TemplateEntry& entry = state().templates[KeyOf(file)];
    if (entry.failed || entry.root) return entry;
    // Reached when reading template A asks for A again, directly or by way of B. Throwing ends
    // what would be an endless recursion.
    if (entry.loading) throw AssetError(file.displayPath + ": the template refers to itself");
    entry.loading = true;
    try {
        entry.root = TemplateLoader::LoadFile(file.path, file.displayPath, file.name, &entry.warnings);
    } catch (const AssetError& e) {
        entry.failed = true;
        entry.error = e.what();
        Log::Error(entry.error);
    }
    entry.loading = false;
    return entry;
}

bool HaveEngine(std::string_view what) {
    if (Engine::main()) return true;
    Log::Error("Templates cannot be loaded without a running engine (" + std::string(what) + ")");
    return false;
}

std::string DuplicateMessage(const std::string& kind, const std::string& name, const std::string& first,
                             const std::string& second) {
    return "Two " + kind + " assets are named '" + name + "': " + first + " and " + second +
           "; the first is used";
}

// The first file of that name among `files`; a second one is reported once.
const AssetFile* ByName(const std::vector<AssetFile>& files, std::string_view name, const std::string& kind) {
    // Points into `files`, so the caller must keep that list alive. The order of the list decides
    // which file is first.
    const AssetFile* found = nullptr;
    for (const AssetFile& file : files)
        if (file.name == name) {
            if (!found) {
                found = &file;
                continue;
            }
            // insert reports true only for a new key, so repeated lookups of the same name do not
            // fill the log.
            if (state().reportedDuplicates.insert(kind + "/" + file.name).second)
                Log::Error(DuplicateMessage(kind, file.name, found->displayPath, file.displayPath));
            // Stops at the second match; a third file of that name is not mentioned here, but
            // CheckAll lists it.
            break;
        }
    return found;
}

}  // namespace

const fs::path& Resources::root() {
    return state().root;
}

void Resources::SetRoot(fs::path folder) {
    state().root = std::move(folder);
    state().extraRoots.clear();
    state().Forget();
}

void Resources::AddRoot(fs::path folder) {
    State& s = state();
    // Compares the cleaned-up spelling only, so "assets/./gen" equals "assets/gen". The disk is
    // not asked, and links are not followed.
    const auto same = [&folder](const fs::path& root) {
        return root.lexically_normal() == folder.lexically_normal();
    };
    if (same(s.root) || std::any_of(s.extraRoots.begin(), s.extraRoots.end(), same)) return;
    s.extraRoots.push_back(std::move(folder));
    // The new folder may change which file comes first for a name, so the index is dropped along
    // with the caches.
    s.Forget();
}

void Resources::RemoveRoot(const fs::path& folder) {
    State& s = state();
    // Only extra roots are searched, so the main root cannot be removed this way.
    const auto removed = std::erase_if(s.extraRoots, [&folder](const fs::path& root) {
        return root.lexically_normal() == folder.lexically_normal();
    });
    if (removed == 0) return;
    // The next lookup scans without the folder. The asset caches are left alone on purpose, unlike
    // in Forget, and clashes may be logged anew as the set of files has changed.
    s.index.reset();
    s.reportedDuplicates.clear();
}

void Resources::Clear() {
    state().Forget();
}

void Resources::RegisterKind(std::type_index type, std::string name, std::vector<std::string> extensions,
                             std::function<std::shared_ptr<const void>(const AssetFile&)> load) {
    // MatchedExtension compares against lower-case paths, so ".PNG" would never match as written.
    for (std::string& extension : extensions) extension = AsciiCase::Lower(extension);
    // Registering a type again replaces its extensions and loader but keeps its name and the
    // assets already loaded. The file index can stay, since extensions are matched at each lookup.
    for (Kind& kind : state().kinds)
        if (kind.category == Category::File && kind.type == type) {
            kind.extensions = std::move(extensions);
            kind.load = std::move(load);
            return;
        }
    state().kinds.push_back({type, std::move(name), Category::File, std::move(extensions), std::move(load)});
}

std::vector<Resources::FoundTemplate> Resources::FindTemplates(std::string_view path,
                                                               const std::vector<std::string>& excluded) {
    std::vector<FoundTemplate> out;
    // Without an engine this logs and gives an empty list, whereas FindTemplate throws.
    if (!HaveEngine("templates under '" + std::string(path) + "'")) return out;
    for (const AssetFile& file : FilesOf(*KindOf(typeid(SceneObject), Category::Template), path, excluded)) {
        const TemplateEntry& entry = LoadTemplate(file);
        // A failed template has an empty root and is passed over; LoadTemplate has logged it.
        if (entry.root) out.push_back({file.name, file.displayPath, entry.root.Get()});
    }
    return out;
}

std::vector<Resources::FoundAsset> Resources::FindAssets(std::type_index kind, std::string_view path,
                                                         const std::vector<std::string>& excluded) {
    std::vector<FoundAsset> out;
    if (const Kind* fileKind = KindOf(kind, Category::File)) {
        for (const AssetFile& file : FilesOf(*fileKind, path, excluded))
            if (const Entry& entry = LoadFileAsset(*fileKind, file); entry.asset)
                out.push_back({file.name, file.displayPath, entry.asset});
        return out;
    }
    // Not a file kind, so it can only be a record type. The record made here is thrown away; it
    // only shows that the type can be made.
    if (!FieldRegistry::MakeRecord(kind)) {
        Log::Error("There is no asset kind " + KindName(kind));
        return out;
    }
    // Each record file under `path` is loaded, whatever its type, because the type is known only
    // from its contents. The filter follows afterwards.
    for (const AssetFile& file : FilesOf(*KindOf(kind, Category::Record), path, excluded))
        if (const Entry& entry = LoadRecord(file); entry.asset && entry.recordType == kind)
            out.push_back({file.name, file.displayPath, entry.asset});
    return out;
}

SceneObject* Resources::FindTemplate(std::string_view name) {
    if (!Engine::main()) throw AssetError("templates cannot be loaded without a running engine");
    const std::vector<AssetFile> files = FilesOf(*KindOf(typeid(SceneObject), Category::Template), "", {});
    const AssetFile* file = ByName(files, name, "template");
    if (!file) return nullptr;
    const TemplateEntry& entry = LoadTemplate(*file);
    // The stored error is thrown again at each call, though it was logged only when the load
    // failed.
    if (entry.failed) throw AssetError(entry.error);
    return entry.root.Get();
}

std::shared_ptr<const void> Resources::FindAsset(std::type_index kind, std::string_view name) {
    if (const Kind* fileKind = KindOf(kind, Category::File)) {
        const std::vector<AssetFile> files = FilesOf(*fileKind, "", {});
        const AssetFile* file = ByName(files, name, fileKind->name);
        if (!file) return nullptr;
        const Entry& entry = LoadFileAsset(*fileKind, *file);
        if (!entry.asset) throw AssetError(entry.error);
        return entry.asset;
    }
    if (!FieldRegistry::MakeRecord(kind)) throw AssetError("there is no asset kind " + KindName(kind));
    // Only records of this type count, so only the files of that name are read to learn their types.
    std::vector<AssetFile> named;
    for (AssetFile& file : FilesOf(*KindOf(kind, Category::Record), "", {}))
        if (file.name == name) {
            const Entry& entry = LoadRecord(file);
            // A record that failed has no known type, so a bad file of this name ends the lookup
            // whichever type was asked for.
            if (!entry.asset) throw AssetError(entry.error);
            if (entry.recordType == kind) named.push_back(std::move(file));
        }
    const AssetFile* file = ByName(named, name, KindName(kind));
    // The loop above has already cached this entry, so the lookup finds it and adds nothing.
    return file ? state().records[KeyOf(*file)].asset : nullptr;
}

std::string Resources::KindName(std::type_index kind) {
    return TypeRegistry::SimpleName(kind);
}

// Logs at each call, without the memory that ByName keeps in reportedDuplicates.
void Resources::ReportDuplicate(const std::string& kind, const std::string& name, const std::string& first,
                                const std::string& second) {
    Log::Error(DuplicateMessage(kind, name, first, second));
}

// Works through the same caches as the lookups, so a file loaded earlier is not read again; its
// stored error and warnings are reported instead.
std::vector<std::string> Resources::CheckAll() {
    std::vector<std::string> problems;
    auto note = [&problems](const std::string& error, const std::vector<std::string>& warnings) {
        if (!error.empty()) problems.push_back(error);
        problems.insert(problems.end(), warnings.begin(), warnings.end());
    };
    // Names must be unique within each kind (records: within each record type).
    auto checkNames = [&problems](const std::string& kind, const std::vector<AssetFile>& files) {
        std::map<std::string, std::string> seen;
        for (const AssetFile& file : files) {
            // emplace leaves the first file in place, so each later one is reported against it:
            // three files named "Tank" give two messages.
            auto [it, added] = seen.emplace(file.name, file.displayPath);
            if (!added) problems.push_back(DuplicateMessage(kind, file.name, it->second, file.displayPath));
        }
    };
    // Gathers the good records by type, because two records of different types may share a name.
    std::map<std::type_index, std::vector<AssetFile>> recordsByType;
    for (const Kind& kind : state().kinds) {
        const std::vector<AssetFile> files = FilesOf(kind, "", {});
        switch (kind.category) {
            case Category::Template:
                if (!files.empty() && !Engine::main()) {
                    problems.push_back("templates cannot be checked without a running engine");
                    // Leaves the switch only; the other kinds are still checked.
                    break;
                }
                for (const AssetFile& file : files) {
                    const TemplateEntry& entry = LoadTemplate(file);
                    note(entry.error, entry.warnings);
                }
                checkNames("template", files);
                break;
            case Category::Record:
                for (const AssetFile& file : files) {
                    const Entry& entry = LoadRecord(file);
                    note(entry.error, entry.warnings);
                    if (entry.asset) recordsByType[entry.recordType].push_back(file);
                }
                // Runs after all record files are loaded, as only then is each type's list
                // complete.
                for (const auto& [type, ofType] : recordsByType) checkNames(KindName(type), ofType);
                break;
            case Category::File:
                // Entries of file kinds collect no warnings, hence the empty list.
                for (const AssetFile& file : files) note(LoadFileAsset(kind, file).error, {});
                checkNames(kind.name, files);
                break;
        }
    }
    return problems;
}

}  // namespace engine
