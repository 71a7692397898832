/*
 * Collects one JSON value as a tree in memory and turns it into text only when Text is called.
 * Each call goes through one JsonTreeBuilder, which remembers the open containers and the slot
 * made by the last key, so the calls must come in document order and each Begin needs its matching
 * End.
 */
#include "src/foundation/io/JsonWriter.h"

#include "src/foundation/io/JsonTreeBuilder.h"

#include <cassert>
#include <charconv>
#include <cmath>

namespace Tavo {

namespace {

// NaN is tested first because it compares false with everything and would otherwise come out as
// "-Infinity".
std::string_view NonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

}  // namespace

// The builder keeps a reference to root, so root must stay declared before it: members are
// initialised in that order.
struct JsonWriter::Impl {
    JsonTree root;
    JsonTreeBuilder builder{root};
};

JsonWriter::JsonWriter() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete; unique_ptr can't delete an incomplete type.
JsonWriter::~JsonWriter() = default;

void JsonWriter::BeginObject() {
    impl_->builder.Open(JsonTree::object());
}

void JsonWriter::EndObject() {
    // Close drops whichever container is innermost, so its kind has to be checked here.
    assert(impl_->builder.InObject() && "JsonWriter: EndObject without an object");
    impl_->builder.Close();
}

void JsonWriter::BeginArray() {
    impl_->builder.Open(JsonTree::array());
}

void JsonWriter::EndArray() {
    assert(impl_->builder.InArray() && "JsonWriter: EndArray without an array");
    impl_->builder.Close();
}

// Straight onto the member list: records and maps never repeat a name.
void JsonWriter::Key(std::string_view name) {
    impl_->builder.Key(std::string(name));
}

void JsonWriter::Null() {
    impl_->builder.Put(nullptr);
}
void JsonWriter::Bool(bool value) {
    impl_->builder.Put(value);
}
void JsonWriter::Int(std::int64_t value) {
    impl_->builder.Put(value);
}
void JsonWriter::UInt(std::uint64_t value) {
    impl_->builder.Put(value);
}

void JsonWriter::Float(float value) {
    if (!std::isfinite(value)) return String(NonFiniteText(value));
    // The float's shortest digits, carried as the double they spell, print as those digits again.
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    double widened = value;
    // to_chars writes no terminator, so the parse is bounded by written.ptr.
    std::from_chars(digits, written.ptr, widened);
    impl_->builder.Put(widened);
}

void JsonWriter::Double(double value) {
    if (!std::isfinite(value)) return String(NonFiniteText(value));
    impl_->builder.Put(value);
}

void JsonWriter::String(std::string_view value) {
    impl_->builder.Put(std::string(value));
}

std::string JsonWriter::Text(bool indented) const {
    assert(impl_->builder.Complete() && "JsonWriter: Text before every container was closed");
    return impl_->root.dump(indented ? 2 : -1, ' ', false, JsonTree::error_handler_t::replace);
}

}  // namespace Tavo
