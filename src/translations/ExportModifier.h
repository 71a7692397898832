#pragma once
#include <string>
#include <string_view>

namespace Tavo {

// Makes one more variant of a key from its main text when the table is exported, so that translators see
// the forms they are expected to give. Built from its name; names are compared exactly.
class ExportModifier {
public:
    explicit ExportModifier(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    // "lowercase": the text in lower case; "placeholder": "Empty sub"; "multi_s": the text and "s"; any
    // other name: "unknown export".
    std::string Apply(std::string_view text) const;

    // Lower case by invariant rules (no culture's special cases), for ASCII and the Latin, Greek and
    // Cyrillic letters that have a one-to-one lower-case form.
    static std::string ToLower(std::string_view text);

private:
    std::string name_;
};

}  // namespace Tavo
