/*
 * Keeps track of the place being read in a template or record file and throws AssetErrors that
 * name it. Readers enter members and indexes as they descend, and Location joins file, object and
 * field steps into one text. Templates and assets are looked up at once, but paths to objects in
 * the tree are only checked and queued. ResolveReferences follows them afterwards, so it must run
 * once the tree is built and while the fields to fill are still at their addresses.
 */
#include "engine/core/templates/FieldReadContext.h"

#include "engine/core/assets/AssetError.h"
#include "engine/core/templates/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// The path's names, or an empty optional when the path does not stay inside the tree.
std::optional<std::vector<std::string_view>> SplitTreePath(std::string_view path) {
    // These are views into `path`, good only as long as its characters are. An empty path gives an
    // empty list, which stands for the root.
    std::vector<std::string_view> names;
    if (path.empty()) return names;
    while (true) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        // "Body/Nozzle" gives two names; "/Body", "Body/" and "Body//Nozzle" each contain an empty
        // name and are refused.
        if (name.empty() || name == "..") return std::nullopt;
        names.push_back(name);
        if (slash == std::string_view::npos) return names;
        path.remove_prefix(slash + 1);
    }
}

}  // namespace

FieldReadContext::FieldReadContext(std::string file, bool inTree) : file_(std::move(file)), inTree_(inTree) {}

FieldReadContext::Scope FieldReadContext::Enter(std::string_view member) {
    fieldPath_.emplace_back(member);
    return Scope(*this);
}

FieldReadContext::Scope FieldReadContext::Enter(std::size_t index) {
    fieldPath_.push_back("[" + std::to_string(index) + "]");
    return Scope(*this);
}

std::string FieldReadContext::Location() const {
    std::string location = file_;
    if (!objectPath_.empty()) location += ": " + objectPath_;
    if (!fieldPath_.empty()) {
        location += ": ";
        for (size_t i = 0; i < fieldPath_.size(); ++i) {
            // Indexes attach without a dot: the steps keys, [2] and time become "keys[2].time".
            if (i > 0 && fieldPath_[i][0] != '[') location += '.';
            location += fieldPath_[i];
        }
    }
    return location;
}

void FieldReadContext::Fail(std::string_view message) const {
    throw AssetError(Location() + ": " + std::string(message));
}

void FieldReadContext::FailType(const JsonValue& value, std::string_view expected) const {
    Fail("expected " + std::string(expected) + ", found " + std::string(JsonValue::Describe(value.type())));
}

void FieldReadContext::Warn(std::string_view message) {
    WarnAt(Location(), message);
}

void FieldReadContext::Error(std::string_view message) {
    // Kept in the same list as the warnings; unlike Fail, this lets reading go on.
    warnings_.push_back(Location() + ": " + std::string(message));
    Log::Error(warnings_.back());
}

void FieldReadContext::WarnAt(const std::string& location, std::string_view message) {
    warnings_.push_back(location + ": " + std::string(message));
    Log::Warning(warnings_.back());
}

void FieldReadContext::ReferInTree(std::string_view path, Resolver resolve) {
    if (!inTree_) Fail("a data record cannot refer to scene objects");
    if (!SplitTreePath(path)) Fail("the path '" + std::string(path) + "' leaves the template's tree");
    // The place is saved as text, since the field steps will have changed by the time the path is
    // followed.
    pending_.push_back({Location(), std::string(path), std::move(resolve)});
}

void FieldReadContext::ResolveReferences(SceneObject& root) {
    for (const Pending& pending : pending_) {
        SceneObject* current = &root;
        // ReferInTree queues only paths that split, so the optional holds a value here. For "" the
        // loop does not run and the root itself is the target.
        const std::vector<std::string_view> names = *SplitTreePath(pending.path);
        for (std::string_view name : names) {
            SceneObject* next = nullptr;
            bool twice = false;
            // The search goes on past the first match so that a second child of the same name is
            // noticed.
            for (size_t i = 0; i < current->childCount(); ++i)
                if (current->GetChild(i)->name() == name) {
                    if (next) twice = true;
                    if (!next) next = current->GetChild(i);
                }
            if (!next)
                throw AssetError(pending.location + ": the path '" + pending.path +
                                 "' names no object of the template's tree");
            if (twice)
                WarnAt(pending.location, "the path '" + pending.path + "' is ambiguous: '" + current->name() +
                                             "' has more than one child named '" + std::string(name) +
                                             "'; the first is used");
            current = next;
        }
        // The resolver fills the field and returns an empty text, or says why the object does not
        // fit.
        std::string problem = pending.resolve(*current);
        if (!problem.empty()) throw AssetError(pending.location + ": " + problem);
    }
    pending_.clear();
}

SceneObject& FieldReadContext::TemplateAsset(std::string_view name) const {
    SceneObject* root = nullptr;
    try {
        root = Resources::FindTemplate(name);
    } catch (const AssetError& e) {
        // A broken template breaks whatever refers to it; say both.
        Fail("the template '" + std::string(name) + "' cannot be used: " + e.what());
    }
    if (!root) Fail("there is no template named '" + std::string(name) + "'");
    return *root;
}

std::shared_ptr<const void> FieldReadContext::Asset(std::type_index kind, std::string_view name) const {
    std::shared_ptr<const void> asset;
    try {
        // The result carries no type. The caller casts it back to the type it named in `kind`, so
        // the two must agree.
        asset = Resources::FindAsset(kind, name);
    } catch (const AssetError& e) {
        Fail("the asset '" + std::string(name) + "' cannot be used: " + e.what());
    }
    if (!asset) Fail("there is no " + Resources::KindName(kind) + " asset named '" + std::string(name) + "'");
    return asset;
}

}  // namespace engine
