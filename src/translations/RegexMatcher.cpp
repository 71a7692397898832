/*
 * Wraps one compiled PCRE2 pattern together with its match data, so that a search and the reads
 * that follow share state. The constructor compiles the pattern and sizes the match data from it;
 * Match then overwrites that data and keeps a view of the text, and GetGroup, MatchStart and
 * MatchEnd read offsets back out of it. The view is no copy, so the text must also stay unchanged
 * until the last read.
 */
#include "src/translations/RegexMatcher.h"

// PCRE2 needs the width before its header is included; 8 makes the unsuffixed names work on bytes,
// so offsets here are byte offsets.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <stdexcept>

namespace Tavo {

struct RegexMatcher::Impl {
    pcre2_code* code = nullptr;
    pcre2_match_data* match = nullptr;

    // Both functions accept null, so this also cleans up when the constructor throws with one or
    // both still unset.
    ~Impl() {
        pcre2_match_data_free(match);
        pcre2_code_free(code);
    }
};

RegexMatcher::RegexMatcher(std::string pattern)
    : pattern_(std::move(pattern)), impl_(std::make_unique<Impl>()) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    impl_->code =
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern_.data()), pattern_.size(),
                      PCRE2_MULTILINE | PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
    if (!impl_->code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, sizeof message);
        throw std::invalid_argument("Bad pattern \"" + pattern_ + "\" at " + std::to_string(offset) + ": " +
                                    reinterpret_cast<const char*>(message));
    }
    // Sized from the pattern, so there is an offset pair for the whole match and for each group,
    // and pcre2_match has no reason to return 0 for too little room.
    impl_->match = pcre2_match_data_create_from_pattern(impl_->code, nullptr);
    if (!impl_->match) throw std::bad_alloc();
}

// Defaulted here because unique_ptr needs the complete Impl to delete it.
RegexMatcher::~RegexMatcher() = default;
RegexMatcher::RegexMatcher(RegexMatcher&&) noexcept = default;
RegexMatcher& RegexMatcher::operator=(RegexMatcher&&) noexcept = default;

bool RegexMatcher::Match(std::string_view text, std::size_t from) {
    subject_ = text;
    matched_ = false;
    // `from` equal to the size is still searched, as an empty match may sit at the very end.
    if (from > text.size()) return false;
    const int result = pcre2_match(impl_->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), from,
                                   0, impl_->match, nullptr);
    // Negative results are "no match" or a limit reached (a pathological pattern); neither is a match.
    matched_ = result > 0;
    return matched_;
}

std::optional<std::string> RegexMatcher::GetGroup(std::string_view name) const {
    if (!matched_) return std::nullopt;
    // The lookup wants a null-terminated name, which a string_view doesn't promise.
    const std::string key(name);
    const int number =
        pcre2_substring_number_from_name(impl_->code, reinterpret_cast<PCRE2_SPTR>(key.c_str()));
    if (number < 0) return std::nullopt;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(impl_->match);
    const std::uint32_t pairs = pcre2_get_ovector_count(impl_->match);
    if (static_cast<std::uint32_t>(number) >= pairs) return std::nullopt;
    const PCRE2_SIZE start = ovector[2 * number], end = ovector[2 * number + 1];
    // A group that took no part has unset offsets, and substr would throw on them.
    if (start == PCRE2_UNSET || end == PCRE2_UNSET || end < start) return std::nullopt;
    return std::string(subject_.substr(start, end - start));
}

std::size_t RegexMatcher::MatchStart() const {
    return pcre2_get_ovector_pointer(impl_->match)[0];
}

std::size_t RegexMatcher::MatchEnd() const {
    return pcre2_get_ovector_pointer(impl_->match)[1];
}

// "a.b" becomes "a\.b"; a zero byte is written as a hexadecimal escape instead of a backslash
// pair.
std::string RegexMatcher::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // A backslash before any ASCII character that is not a letter or digit makes it literal; letters
        // and digits are literal as they are, and bytes above 127 belong to UTF-8 characters.
        const bool plain =
            byte >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!plain && byte != 0) out += '\\';
        if (byte == 0) {
            out += "\\x{0}";
            continue;
        }
        out += c;
    }
    return out;
}

}  // namespace Tavo
