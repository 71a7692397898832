/*
 * Builds a tree of scene objects in the asset scene from template JSON. LoadFile fetches the text
 * for LoadText, which makes the root and lets ReadObject walk the JSON depth first: flags,
 * transform, components with their fields, then children by recursion. One FieldReadContext goes
 * along, holding the current path for messages and the references met on the way. Those are
 * resolved in a second step once the whole tree exists, so a field can name an object that stands
 * later in the file.
 */
#include "engine/core/templates/TemplateLoader.h"

#include "engine/core/assets/AssetError.h"
#include "engine/core/assets/AssetFile.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Destroy.h"
#include "engine/core/Engine.h"
#include "engine/core/templates/FieldKind.h"
#include "engine/core/templates/FieldReadContext.h"
#include "engine/core/templates/FieldRegistry.h"
#include "engine/core/assets/JsonFile.h"
#include "engine/core/templates/JsonValue.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

#include <array>

namespace engine {
namespace {

// CheckMembers refuses names outside this list, so a member newly read in ReadObject or
// ReadTransform must be added here as well.
constexpr std::array kObjectMembers = {"name",     "active", "layer",      "tag",     "position",
                                       "rotation", "scale",  "components", "children"};

void CheckMembers(const JsonValue& value, FieldReadContext& context) {
    value.ForEachMember([&](const std::string& name, JsonValue) {
        for (const char* known : kObjectMembers)
            if (name == known) return;
        context.Fail("an object has no member \"" + name + "\"");
    });
}

// A member that is left out leaves that part of the transform as it was created.
void ReadTransform(const JsonValue& value, Transform& transform, FieldReadContext& context) {
    if (auto position = value.Member("position")) {
        auto scope = context.Enter("position");
        // The zeros stand in for a coordinate that is not given: [3, 4] becomes (3, 4, 0).
        float p[3] = {0.0f, 0.0f, 0.0f};
        detail::ReadFloats(*position, p, 2, 3, context);
        transform.SetLocalPosition({p[0], p[1], p[2]});
    }
    if (auto rotation = value.Member("rotation")) {
        auto scope = context.Enter("rotation");
        float r[3] = {0.0f, 0.0f, 0.0f};
        // A single number turns about z: 90 becomes the angles (0, 0, 90). A list must give all
        // three.
        if (rotation->IsNumber())
            r[2] = detail::ReadFloat(*rotation, context);
        else
            detail::ReadFloats(*rotation, r, 3, 3, context);
        transform.SetLocalEulerAngles({r[0], r[1], r[2]});
    }
    if (auto scale = value.Member("scale")) {
        auto scope = context.Enter("scale");
        // Starts from ones, not zeros, so that [2, 2] becomes (2, 2, 1) and does not flatten the
        // object along z.
        float s[3] = {1.0f, 1.0f, 1.0f};
        detail::ReadFloats(*scale, s, 2, 3, context);
        transform.SetLocalScale({s[0], s[1], s[2]});
    }
}

// Makes and attaches the component of one "components" entry; returns it with the entry's field values.
Component* MakeComponent(const JsonValue& entry, SceneObject& object, FieldReadContext& context,
                         std::optional<JsonValue>& fields, std::string& typeName) {
    if (!entry.IsObject()) context.FailType(entry, "a component object");
    entry.ForEachMember([&](const std::string& name, JsonValue) {
        if (name != "type" && name != "enabled" && name != "fields")
            context.Fail("a component has no member \"" + name + "\"");
    });
    auto type = entry.Member("type");
    if (!type) context.Fail("a component needs a \"type\"");
    if (!type->IsString()) context.FailType(*type, "a component type name");
    typeName = type->AsString();
    // Each object already has its transform. This is tested before the type lookup so that the
    // message can point to the members to use.
    if (typeName == "Transform")
        context.Fail("the transform is set with \"position\", \"rotation\" and \"scale\"");
    const TypeInfo* info = TypeRegistry::Find(typeName);
    if (!info) context.Fail("unknown component type '" + typeName + "'");
    if (!info->factory)
        context.Fail(typeName +
                     " cannot be made from a template: it is not a component that can be default-made");

    // Owned here until AddComponent takes it over, so a failure in between frees the component.
    std::unique_ptr<Component> made = info->factory();
    if (auto enabled = entry.Member("enabled")) {
        // Only a Behaviour can be switched on and off, so "enabled" on another component is an
        // error whatever its value. The flag is set before the component is attached.
        auto* behaviour = dynamic_cast<Behaviour*>(made.get());
        if (!behaviour) context.Fail(typeName + " has no enabled flag");
        if (!enabled->IsBool()) context.FailType(*enabled, "true or false");
        behaviour->SetEnabled(enabled->AsBool());
    }
    // Only handed back here. ReadObject reads the fields after the component is attached, under a
    // different message scope.
    fields = entry.Member("fields");
    return object.AddComponent(std::move(made));
}

void ReadObject(const JsonValue& value, SceneObject& object, const std::string& path, bool isRoot,
                FieldReadContext& context) {
    // From here on messages name this object. A caller that goes on with its own object afterwards
    // has to set its path again.
    context.SetObjectPath(path);
    if (!value.IsObject()) context.FailType(value, "an object");
    CheckMembers(value, context);
    if (isRoot && value.Member("name"))
        context.Fail("the root takes its name from the file; remove \"name\"");
    if (auto active = value.Member("active")) {
        auto scope = context.Enter("active");
        if (!active->IsBool()) context.FailType(*active, "true or false");
        object.SetActive(active->AsBool());
    }
    if (auto layer = value.Member("layer")) {
        auto scope = context.Enter("layer");
        object.SetLayer(static_cast<int>(detail::ReadInteger(*layer, 0, 31, context)));
    }
    if (auto tag = value.Member("tag")) {
        auto scope = context.Enter("tag");
        if (!tag->IsString()) context.FailType(*tag, "a text");
        object.SetTag(tag->AsString());
    }
    ReadTransform(value, *object.transform(), context);

    if (auto components = value.Member("components")) {
        if (!components->IsArray()) {
            auto scope = context.Enter("components");
            context.FailType(*components, "a list of components");
        }
        for (size_t i = 0; i < components->size(); ++i) {
            std::optional<JsonValue> fields;
            std::string typeName;
            Component* component;
            {
                // Until the type name is known, a message can only give the position in the list.
                // The block closes both scopes before the one with the type name opens.
                auto scope = context.Enter("components");
                auto index = context.Enter(i);
                component = MakeComponent((*components)[i], object, context, fields, typeName);
            }
            // Field paths read as "Type.field", which says more than the component's index.
            auto scope = context.Enter(typeName);
            // Later components and all children are still missing at this point, which is why
            // references to them have to wait for ResolveReferences.
            if (fields) FieldRegistry::ReadComponentFields(*component, *fields, context);
        }
    }

    if (auto children = value.Member("children")) {
        if (!children->IsArray()) {
            auto scope = context.Enter("children");
            context.FailType(*children, "a list of objects");
        }
        for (size_t i = 0; i < children->size(); ++i) {
            const JsonValue child = (*children)[i];
            std::string name;
            {
                // The name is read here and not in the recursive call, because both the new object
                // and its path need it. Errors up to this point are therefore reported under the
                // parent.
                auto scope = context.Enter("children");
                auto index = context.Enter(i);
                if (!child.IsObject()) context.FailType(child, "an object");
                auto childName = child.Member("name");
                if (!childName) context.Fail("a child needs a \"name\"");
                if (!childName->IsString()) context.FailType(*childName, "a text");
                name = childName->AsString();
            }
            // Attached to its parent before it is read, so that destroying the root after a
            // failure also removes a half-read child.
            SceneObject* made = SceneObject::Create(name, object.transform());
            // The path grows by one name for each level: "Nozzle" below "Ship" is reported as
            // "Ship/Nozzle".
            ReadObject(child, *made, path + "/" + name, false, context);
            // The recursive call left the child's path in the context; without this, an error in
            // the next entry would be reported under the wrong object.
            context.SetObjectPath(path);
        }
    }
}

}  // namespace

SceneObject* TemplateLoader::LoadFile(const std::filesystem::path& file, const std::string& displayName,
                                      std::string rootName, std::vector<std::string>* warnings) {
    const std::string text = AssetFile{rootName, {}, displayName, file}.ReadText();
    // `rootName` may be moved only here, since the line above still uses it.
    return LoadText(text, displayName, std::move(rootName), warnings);
}

SceneObject* TemplateLoader::LoadText(std::string_view text, const std::string& displayName,
                                      std::string rootName, std::vector<std::string>* warnings) {
    Engine* engine = Engine::main();
    if (!engine) throw AssetError(displayName + ": templates need a running engine");
    // Built before the root is created, so an exception from it leaves no object to clean up.
    JsonFile document(text, displayName);
    FieldReadContext context(displayName, true);
    SceneObject* root = SceneObject::Create(rootName, nullptr, &engine->scenes().assetScene());
    try {
        ReadObject(document.root(), *root, rootName, true, context);
        // Clears the path left over from the walk, as the references come from the whole tree.
        context.SetObjectPath({});
        context.ResolveReferences(*root);
    } catch (...) {
        // Destroyed at once, not at some later point, so the tree is gone by the time the caller
        // sees the exception.
        DestroyImmediate(root);
        throw;
    }
    // Replaces what the caller's list held, and happens only on success; after an exception the
    // list is unchanged.
    if (warnings) *warnings = context.warnings();
    return root;
}

}  // namespace engine
