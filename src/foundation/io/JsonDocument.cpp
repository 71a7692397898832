/*
 * Turns JSON text into a tree by passing the library's parser events to a JsonTreeBuilder, and
 * owns that tree for the nodes that point into it. Parse makes an Impl with a null root and,
 * unless the text is blank, runs sax_parse with a ParseEvents object that builds directly into
 * that root. Syntax errors leave as JsonError, so a half-built tree is never returned.
 */
#include "src/foundation/io/JsonDocument.h"
#include "src/foundation/io/JsonError.h"

#include "src/foundation/io/JsonTreeBuilder.h"

#include <utility>

namespace Tavo {

namespace {

// The parser's events, in the form its event interface asks for.
class ParseEvents {
public:
    explicit ParseEvents(JsonTree& root) : builder_(root) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(JsonTree::number_integer_t value) { return Put(value); }
    bool number_unsigned(JsonTree::number_unsigned_t value) { return Put(value); }
    bool number_float(JsonTree::number_float_t value, const JsonTree::string_t&) { return Put(value); }
    bool string(JsonTree::string_t& value) { return Put(std::move(value)); }
    bool binary(JsonTree::binary_t& value) { return Put(JsonTree::binary(std::move(value))); }
    bool start_object(std::size_t) {
        builder_.Open(JsonTree::object());
        return true;
    }
    bool key(JsonTree::string_t& name) {
        builder_.Key(std::move(name));
        return true;
    }
    bool end_object() {
        builder_.Close();
        return true;
    }
    bool start_array(std::size_t) {
        builder_.Open(JsonTree::array());
        return true;
    }
    bool end_array() {
        builder_.Close();
        return true;
    }
    // Throwing leaves sax_parse at once with the message intact. Returning false would merely stop
    // the parser, and Parse ignores its result.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        throw JsonError(error.what());
    }

private:
    bool Put(JsonTree value) {
        builder_.Put(std::move(value));
        return true;
    }

    JsonTreeBuilder builder_;
};

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

struct JsonDocument::Impl {
    JsonTree root;
};

JsonDocument::JsonDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// The moves and the destructor are defaulted here because unique_ptr can delete an Impl only where
// that type is complete.
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

JsonDocument JsonDocument::Parse(std::string_view text) {
    auto impl = std::make_unique<Impl>();
    if (!IsBlank(text)) {
        ParseEvents events(impl->root);
        JsonTree::sax_parse(text.begin(), text.end(), &events);
    }
    return JsonDocument(std::move(impl));
}

JsonNode JsonDocument::Root() const {
    // The tree sits on the heap, so nodes stay valid when the document is moved. A moved-from
    // document has no Impl and must not be asked for its root.
    return JsonNode(&impl_->root);
}

}  // namespace Tavo
