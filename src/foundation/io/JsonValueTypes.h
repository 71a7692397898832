/*
 * Gives vector and colour types a JSON form without changing them: JsonMembersOf falls back to
 * these specialisations because the types declare no JsonMembers of their own. The order inside
 * each tuple is the order in the saved text.
 */
#pragma once
#include "src/foundation/io/JsonField.h"
#include "src/foundation/io/JsonRecord.h"

#include "src/foundation/util/Double2.h"
#include "src/foundation/util/Double3.h"

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <tuple>

namespace Tavo {

// The vector and colour types saved as their components.

template <>
struct JsonRecord<engine::Vector2> {
    static constexpr auto Members() {
        return std::tuple{JsonField("x", &engine::Vector2::x), JsonField("y", &engine::Vector2::y)};
    }
};

template <>
struct JsonRecord<engine::Color> {
    static constexpr auto Members() {
        return std::tuple{JsonField("r", &engine::Color::r), JsonField("g", &engine::Color::g),
                          JsonField("b", &engine::Color::b), JsonField("a", &engine::Color::a)};
    }
};

// Needs its own entry although the names match Vector2's: a pointer to member belongs to one
// class, so the two lists can't be shared.
template <>
struct JsonRecord<Double2> {
    static constexpr auto Members() {
        return std::tuple{JsonField("x", &Double2::x), JsonField("y", &Double2::y)};
    }
};

template <>
struct JsonRecord<Double3> {
    static constexpr auto Members() {
        return std::tuple{JsonField("x", &Double3::x), JsonField("y", &Double3::y),
                          JsonField("z", &Double3::z)};
    }
};

}  // namespace Tavo
