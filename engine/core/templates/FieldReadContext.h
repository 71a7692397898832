#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class JsonValue;
class SceneObject;

// What a field reader needs besides the value: where it is (for messages), a way to fail or warn, and a
// way to refer to objects of the tree being read and to assets by name. References inside the tree are
// filled in after the whole tree exists, at the address the reader gave, so forward references work.
class FieldReadContext {
public:
    // `file` is the name shown in messages (the path under the asset folder); `inTree` is false for data
    // records, which have no scene objects to refer to.
    FieldReadContext(std::string file, bool inTree);

    const std::string& file() const { return file_; }
    // False while reading a data record, which has no scene objects to refer to.
    bool inTree() const { return inTree_; }
    void SetObjectPath(std::string path) { objectPath_ = std::move(path); }

    // Field path segments: a member name ("thrust") or a list index ([2]); the scope pops it again.
    class Scope {
    public:
        explicit Scope(FieldReadContext& context) : context_(&context) {}
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { context_->fieldPath_.pop_back(); }

    private:
        FieldReadContext* context_;
    };
    [[nodiscard]] Scope Enter(std::string_view member);
    [[nodiscard]] Scope Enter(std::size_t index);

    // "file: object/path: Type.field[2].x", leaving out the parts that are empty.
    std::string Location() const;
    // Throws an AssetError at the current location.
    [[noreturn]] void Fail(std::string_view message) const;
    // "expected <expected>, found <what the value is>".
    [[noreturn]] void FailType(const JsonValue& value, std::string_view expected) const;
    // Logged as a warning at the current location and kept; asset checks treat warnings as failures.
    void Warn(std::string_view message);
    // Logged as an error at the current location, for a value the reader replaced with a fallback so the
    // file still loads; kept with the warnings.
    void Error(std::string_view message);
    const std::vector<std::string>& warnings() const { return warnings_; }

    // `resolve` gets the object at `path` (names separated by '/', "" for the root) once the tree is built
    // and returns an empty text, or what is wrong ("'Nozzle' has no Image").
    using Resolver = std::function<std::string(SceneObject& target)>;
    void ReferInTree(std::string_view path, Resolver resolve);
    // Runs every pending reference against the finished tree; throws at the first that fails.
    void ResolveReferences(SceneObject& root);

    // The root of the template asset of that name, loaded when needed; fails when there is none.
    SceneObject& TemplateAsset(std::string_view name) const;
    // The asset of that kind and name among the built-in resources; fails when there is none.
    std::shared_ptr<const void> Asset(std::type_index kind, std::string_view name) const;

private:
    void WarnAt(const std::string& location, std::string_view message);

    struct Pending {
        std::string location;
        std::string path;
        Resolver resolve;
    };

    std::string file_;
    bool inTree_;
    std::string objectPath_;
    std::vector<std::string> fieldPath_;
    std::vector<Pending> pending_;
    std::vector<std::string> warnings_;
};

}  // namespace engine
