#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Tavo {

// A compiled regular expression with named groups (PCRE2), multi-line and culture-invariant, that
// remembers its last match. Texts are UTF-8; invalid bytes in a searched text never match anything but
// are no error. Not shared between threads.
class RegexMatcher {
public:
    // Throws std::invalid_argument naming the pattern and the place of the fault when it doesn't compile.
    explicit RegexMatcher(std::string pattern);
    ~RegexMatcher();
    RegexMatcher(RegexMatcher&&) noexcept;
    RegexMatcher& operator=(RegexMatcher&&) noexcept;

    // Whether the pattern matches somewhere in `text` at or after byte `from`; the match (or its absence)
    // replaces the remembered one. The text must outlive the reads of the match.
    bool Match(std::string_view text, std::size_t from = 0);

    // The named group of the remembered match; none without a match, without such a group, or when the
    // group took no part in it.
    std::optional<std::string> GetGroup(std::string_view name) const;
    // Byte range of the remembered match in the searched text; only valid after a successful Match.
    std::size_t MatchStart() const;
    std::size_t MatchEnd() const;
    bool HasMatch() const { return matched_; }

    const std::string& Pattern() const { return pattern_; }

    // `text` with every ASCII character that could mean something in a pattern escaped, so it matches
    // itself literally.
    static std::string Escape(std::string_view text);

private:
    struct Impl;
    std::string pattern_;
    std::unique_ptr<Impl> impl_;
    std::string_view subject_;
    bool matched_ = false;
};

}  // namespace Tavo
