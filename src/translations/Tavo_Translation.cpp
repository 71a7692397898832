/*
 * Builds the text table out of Tavo_TranslationKeys.inc, which is included three times below with
 * a different TAVO_KEY: to number the keys, to list their properties and to define their
 * accessors. Since the passes walk the same list, a key's k_ constant, its place in Properties()
 * and its slot in `fields` agree. The property list is built once and shared by all tables, while
 * entries belong to one table and are made from the defaults by Entry.
 */
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationProperty.h"

#include <cassert>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace Tavo {

namespace {

// The vocabulary of Tavo_TranslationKeys.inc.
struct DefaultText {
    enum class Kind { Given, KeyName, SpacedKeyName };
    Kind kind = Kind::Given;
    std::vector<std::string> variants;
};

// Same and Spaced carry no variants of their own; Key derives the text from the key's name.
const DefaultText Same{DefaultText::Kind::KeyName, {}};
const DefaultText Spaced{DefaultText::Kind::SpacedKeyName, {}};

DefaultText T(std::string text) {
    return {DefaultText::Kind::Given, {std::move(text)}};
}

// Argument i becomes variant i, so V("Cat", "cat") has "Cat" as variant 0 and "cat" as variant 1.
template <class... Texts>
DefaultText V(Texts... texts) {
    return {DefaultText::Kind::Given, {std::string(texts)...}};
}

TranslationAttribute Group(std::string name, std::vector<std::string> modifiers = {},
                           bool numberedKeys = false) {
    return TranslationGroupAttribute{std::move(name), std::move(modifiers), numberedKeys};
}
const TranslationAttribute Unexported = UnexportedAttribute{};
const TranslationAttribute NumberedKeys = NumberedKeysAttribute{};
TranslationAttribute BlankLines(int amount) {
    return BlankLinesAttribute{amount, false};
}
TranslationAttribute Comment(std::string text) {
    return CommentAttribute{std::move(text), false, false};
}

template <class... Attributes>
TranslationProperty Key(std::string name, std::size_t index, const DefaultText& text,
                        Attributes... attributes) {
    TranslationProperty property;
    switch (text.kind) {
        case DefaultText::Kind::Given:
            property.defaults = text.variants;
            break;
        case DefaultText::Kind::KeyName:
            property.defaults = {name};
            break;
        // Underscores become spaces: Load_Failed reads as "Load Failed".
        case DefaultText::Kind::SpacedKeyName: {
            std::string spaced = name;
            for (char& c : spaced)
                if (c == '_') c = ' ';
            property.defaults = {std::move(spaced)};
            break;
        }
    }
    // Moved after the switch, because two of its cases still read the name.
    property.name = std::move(name);
    property.index = index;
    property.attributes = {std::move(attributes)...};
    return property;
}

// Numbered from 0 in list order, so kKeyCount, coming last, equals the number of keys.
enum KeyIndex : std::size_t {
#define TAVO_KEY(key, ...) k_##key,
#include "src/translations/Tavo_TranslationKeys.inc"
#undef TAVO_KEY
    kKeyCount
};

}  // namespace

// Creates one null slot per key and no entries yet.
Tavo_Translation::Tavo_Translation() : fields(kKeyCount) {}
Tavo_Translation::~Tavo_Translation() = default;
// Moving hands over the entry pointers, so references to entries stay valid but now belong to the
// target; the source must not be read afterwards.
Tavo_Translation::Tavo_Translation(Tavo_Translation&&) noexcept = default;
Tavo_Translation& Tavo_Translation::operator=(Tavo_Translation&&) noexcept = default;

const std::vector<TranslationProperty>& Tavo_Translation::Properties() {
    static const std::vector<TranslationProperty> properties = [] {
        std::vector<TranslationProperty> list;
        list.reserve(kKeyCount);
// `#key` turns the key into its name, and the remaining arguments are its default text followed by
// its markers.
#define TAVO_KEY(key, ...) list.push_back(Key(#key, k_##key, __VA_ARGS__));
#include "src/translations/Tavo_TranslationKeys.inc"
#undef TAVO_KEY
        return list;
    }();
    return properties;
}

const TranslationProperty* Tavo_Translation::FindProperty(std::string_view key) {
    // The map's views point into the names held by the static property list, which outlives them
    // and doesn't change.
    static const std::unordered_map<std::string_view, std::size_t> byName = [] {
        std::unordered_map<std::string_view, std::size_t> map;
        for (const TranslationProperty& property : Properties()) map.emplace(property.name, property.index);
        return map;
    }();
    const auto found = byName.find(key);
    return found == byName.end() ? nullptr : &Properties()[found->second];
}

TranslationField& Tavo_Translation::Entry(std::size_t index) {
    // The assert vanishes in release builds, so callers must pass an index taken from a property
    // or a k_ constant.
    assert(index < fields.size() && "Tavo_Translation::Entry: no key at this index");
    std::unique_ptr<TranslationField>& slot = fields[index];
    if (!slot)
        slot =
            std::make_unique<TranslationField>(TranslationField::FromVariants(Properties()[index].defaults));
    return *slot;
}

#define TAVO_KEY(key, ...)                      \
    TranslationField& Tavo_Translation::key() { \
        return Entry(k_##key);                  \
    }
#include "src/translations/Tavo_TranslationKeys.inc"
#undef TAVO_KEY

}  // namespace Tavo
