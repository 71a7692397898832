#pragma once
#include "engine/core/templates/CloneContext.h"
#include "engine/core/templates/FieldReadContext.h"
#include "engine/core/templates/JsonValue.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/templates/TemplateEvent.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/ColorGradient.h"
#include "engine/math/FloatCurve.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// How one C++ type of field is read from a template or record file and copied when its owner is cloned:
//     static void Read(const JsonValue& value, T& out, FieldReadContext& context);
//     static void Copy(const T& from, T& to, CloneContext& context);
// Read fails through `context` (which names the file, object and field). References inside the tree are
// resolved later at the address `out`, so a reader must read in place, never into a temporary it moves.
// Copy remaps references inside the cloned tree through `context`.
//
// Built in: bool, integers, float, double, std::string, registered enums (by name), Vector2/3/4, Color,
// Rect, FloatCurve, ColorGradient, std::vector and std::optional of any kind, Ref<T> to objects and
// components of the same tree (or to a template asset), std::shared_ptr<const T> to assets by name,
// TemplateEvent, and records: any other class whose fields are registered in the FieldRegistry. Higher layers
// add kinds of their own by specialising FieldKind for their types (observable holders store their initial
// value this way).
template <class T>
struct FieldKind;

namespace detail {

// Implemented beside the registry; the header templates below only dispatch to them.
void ReadRecord(std::type_index type, void* record, const JsonValue& value, FieldReadContext& context);
void CopyRecord(std::type_index type, const void* from, void* to, CloneContext& context);
std::int64_t ReadEnum(std::type_index type, const JsonValue& value, FieldReadContext& context);
double ReadNumber(const JsonValue& value, FieldReadContext& context);  // also "Infinity", "-Infinity", "NaN"
float ReadFloat(const JsonValue& value, FieldReadContext& context);
std::int64_t ReadInteger(const JsonValue& value, std::int64_t min, std::int64_t max,
                         FieldReadContext& context);
// A list of `count` numbers, or `minCount` to `count` of them (the rest keep what `out` holds).
void ReadFloats(const JsonValue& value, float* out, std::size_t minCount, std::size_t count,
                FieldReadContext& context);
Color ReadColor(const JsonValue& value, FieldReadContext& context);
FloatCurve ReadCurve(const JsonValue& value, FieldReadContext& context);
ColorGradient ReadGradient(const JsonValue& value, FieldReadContext& context);

// Kinds whose copy is a plain assignment.
template <class T>
struct CopiedByValue {
    static void Copy(const T& from, T& to, CloneContext&) { to = from; }
};

template <class T, std::size_t... I>
T MakeFrom(const float* values, std::index_sequence<I...>) {
    return T(values[I]...);
}

// Kinds written as a list of N numbers and made from them in order.
template <class T, std::size_t N>
struct NumberList : CopiedByValue<T> {
    static void Read(const JsonValue& value, T& out, FieldReadContext& context) {
        float values[N];
        ReadFloats(value, values, N, N, context);
        out = MakeFrom<T>(values, std::make_index_sequence<N>{});
    }
};

}  // namespace detail

// Records: classes registered in the FieldRegistry, read from a JSON object of their fields.
template <class T>
struct FieldKind {
    static_assert(std::is_class_v<T>, "FieldKind: no reader for this field type");
    static void Read(const JsonValue& value, T& out, FieldReadContext& context) {
        detail::ReadRecord(typeid(T), &out, value, context);
    }
    static void Copy(const T& from, T& to, CloneContext& context) {
        detail::CopyRecord(typeid(T), &from, &to, context);
    }
};

template <>
struct FieldKind<bool> : detail::CopiedByValue<bool> {
    static void Read(const JsonValue& value, bool& out, FieldReadContext& context) {
        if (!value.IsBool()) context.FailType(value, "true or false");
        out = value.AsBool();
    }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldKind<T> : detail::CopiedByValue<T> {
    static_assert(sizeof(T) < 8 || std::is_signed_v<T>,
                  "FieldKind: 64-bit unsigned fields are not supported");
    static void Read(const JsonValue& value, T& out, FieldReadContext& context) {
        out = static_cast<T>(detail::ReadInteger(value, std::numeric_limits<T>::min(),
                                                 static_cast<std::int64_t>(std::numeric_limits<T>::max()),
                                                 context));
    }
};

template <>
struct FieldKind<float> : detail::CopiedByValue<float> {
    static void Read(const JsonValue& value, float& out, FieldReadContext& context) {
        out = detail::ReadFloat(value, context);
    }
};

template <>
struct FieldKind<double> : detail::CopiedByValue<double> {
    static void Read(const JsonValue& value, double& out, FieldReadContext& context) {
        out = detail::ReadNumber(value, context);
    }
};

template <>
struct FieldKind<std::string> : detail::CopiedByValue<std::string> {
    static void Read(const JsonValue& value, std::string& out, FieldReadContext& context) {
        if (!value.IsString()) context.FailType(value, "a text");
        out = value.AsString();
    }
};

// By name, as registered with FieldRegistry::Enum.
template <class T>
requires std::is_enum_v<T>
struct FieldKind<T> : detail::CopiedByValue<T> {
    static void Read(const JsonValue& value, T& out, FieldReadContext& context) {
        out = static_cast<T>(detail::ReadEnum(typeid(T), value, context));
    }
};

// Vectors are lists of their components, a rect is [x, y, width, height].
template <>
struct FieldKind<Vector2> : detail::NumberList<Vector2, 2> {};
template <>
struct FieldKind<Vector3> : detail::NumberList<Vector3, 3> {};
template <>
struct FieldKind<Vector4> : detail::NumberList<Vector4, 4> {};
template <>
struct FieldKind<Rect> : detail::NumberList<Rect, 4> {};

// "#RRGGBB", "#RRGGBBAA" (or any form Color::TryParseHtml takes), or [r, g, b] / [r, g, b, a].
template <>
struct FieldKind<Color> : detail::CopiedByValue<Color> {
    static void Read(const JsonValue& value, Color& out, FieldReadContext& context) {
        out = detail::ReadColor(value, context);
    }
};

// A list of keys [time, value] or [time, value, inTangent, outTangent].
template <>
struct FieldKind<FloatCurve> : detail::CopiedByValue<FloatCurve> {
    static void Read(const JsonValue& value, FloatCurve& out, FieldReadContext& context) {
        out = detail::ReadCurve(value, context);
    }
};

// {"colors": [[time, colour], ...], "alphas": [[time, alpha], ...]}, both optional.
template <>
struct FieldKind<ColorGradient> : detail::CopiedByValue<ColorGradient> {
    static void Read(const JsonValue& value, ColorGradient& out, FieldReadContext& context) {
        out = detail::ReadGradient(value, context);
    }
};

template <class T>
struct FieldKind<std::vector<T>> {
    static_assert(!std::is_same_v<T, bool>, "FieldKind: std::vector<bool> cannot be read in place");
    static void Read(const JsonValue& value, std::vector<T>& out, FieldReadContext& context) {
        if (!value.IsArray()) context.FailType(value, "a list");
        // Sized before any element is read: references inside elements are filled in at these addresses.
        out.clear();
        out.resize(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            auto scope = context.Enter(i);
            FieldKind<T>::Read(value[i], out[i], context);
        }
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, CloneContext& context) {
        to.clear();
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) FieldKind<T>::Copy(from[i], to[i], context);
    }
};

// Given in a template it holds a value, left out (or null) it stays empty.
template <class T>
struct FieldKind<std::optional<T>> {
    static void Read(const JsonValue& value, std::optional<T>& out, FieldReadContext& context) {
        if (value.IsNull()) {
            out.reset();
            return;
        }
        out.emplace();
        FieldKind<T>::Read(value, *out, context);
    }
    static void Copy(const std::optional<T>& from, std::optional<T>& to, CloneContext& context) {
        if (!from) {
            to.reset();
            return;
        }
        to.emplace();
        FieldKind<T>::Copy(*from, *to, context);
    }
};

// A path of object names from the template's root ("" for the root itself, "Body/Nozzle" below it): the
// object, or its first component of type T. {"template": name} is the root object (or its T) of that
// template asset instead; null is no reference. A clone's references into its own tree point at the clone.
template <class T>
struct FieldKind<Ref<T>> {
    static void Read(const JsonValue& value, Ref<T>& out, FieldReadContext& context) {
        if (value.IsNull()) {
            out = nullptr;
        } else if (value.IsString()) {
            context.ReferInTree(value.AsString(),
                                [&out](SceneObject& target) { return Assign(target, out); });
        } else if (value.IsObject() && value.size() == 1 && value.Member("template") &&
                   value.Member("template")->IsString()) {
            std::string problem = Assign(context.TemplateAsset(value.Member("template")->AsString()), out);
            if (!problem.empty()) context.Fail(problem);
        } else {
            context.FailType(value, "a path in this template, {\"template\": name} or null");
        }
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, CloneContext& context) {
        to = context.Remap(from.Get());
    }

private:
    static std::string Assign(SceneObject& target, Ref<T>& out) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            out = &target;
        } else {
            T* found = target.GetComponent<T>();
            if (!found) return "'" + target.name() + "' has no " + std::string(TypeRegistry::NameOf<T>());
            out = found;
        }
        return {};
    }
};

// An asset among the built-in resources, by name (null for none); shared, not copied, by clones.
template <class T>
struct FieldKind<std::shared_ptr<const T>> : detail::CopiedByValue<std::shared_ptr<const T>> {
    static void Read(const JsonValue& value, std::shared_ptr<const T>& out, FieldReadContext& context) {
        if (value.IsNull()) {
            out = nullptr;
            return;
        }
        if (!value.IsString()) context.FailType(value, "an asset name or null");
        out = std::static_pointer_cast<const T>(context.Asset(typeid(T), value.AsString()));
    }
};

// A list of template listeners (see TemplateListener); clones get copies bound to their own components,
// without the code subscribers.
template <class... Args>
struct FieldKind<TemplateEvent<Args...>> {
    static void Read(const JsonValue& value, TemplateEvent<Args...>& out, FieldReadContext& context) {
        auto listeners = std::make_shared<std::vector<TemplateListener>>();
        TemplateListener::ReadList(value, *listeners, context, TemplateEvent<Args...>::Argument());
        out.listeners_ = listeners->empty() ? nullptr : std::move(listeners);
    }
    static void Copy(const TemplateEvent<Args...>& from, TemplateEvent<Args...>& to, CloneContext& context) {
        if (!from.listeners_) {
            to.listeners_ = nullptr;
            return;
        }
        auto listeners = std::make_shared<std::vector<TemplateListener>>();
        TemplateListener::CopyList(*from.listeners_, *listeners, context);
        to.listeners_ = std::move(listeners);
    }
};

}  // namespace engine
