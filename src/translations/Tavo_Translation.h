#pragma once
#include "src/translations/TranslationField.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace Tavo {

struct TranslationProperty;

// The table of every text the game shows: one entry per key, read through the accessor named exactly
// like the key (`table.Load_Failed()`). A fresh table holds the built-in English; a table read from a
// language file holds the file's texts and English for the rest. An entry is made from its default on
// the first read and is the same object on every later read, so changes to it (a loaded file's variants,
// export modifiers) stay with this table. Each table belongs to one thread.
class Tavo_Translation {
public:
    Tavo_Translation();
    ~Tavo_Translation();
    Tavo_Translation(Tavo_Translation&&) noexcept;
    Tavo_Translation& operator=(Tavo_Translation&&) noexcept;

#define TAVO_KEY(key, ...) TranslationField& key();
#include "src/translations/Tavo_TranslationKeys.inc"
#undef TAVO_KEY

    // Every key in declaration order, the order of language files and of their missing lists.
    static const std::vector<TranslationProperty>& Properties();
    // The key's property, or null when the table has no such key.
    static const TranslationProperty* FindProperty(std::string_view key);

    // The entry of the key at `index` in declaration order.
    TranslationField& Entry(std::size_t index);

private:
    // Entries by declaration index; empty slots have not been read yet.
    std::vector<std::unique_ptr<TranslationField>> fields;
};

}  // namespace Tavo
