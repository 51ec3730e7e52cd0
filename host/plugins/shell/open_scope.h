#pragma once
// The addresses that the open command may hand to the system: one pattern,
// compiled once at start-up with PCRE2 in UTF + UCP mode (so "\w" is a
// Unicode word character), tested case-sensitively anywhere in the address,
// with the dot stopping at a line feed.

#include <memory>
#include <string>
#include <string_view>

#include "result.h"

namespace kavri::shell_plugin {

// The pattern used when the configuration sets nothing: a mail, phone or web
// address whose prefix is followed by a word character and one more
// character that is not a line feed.
inline constexpr std::string_view default_open_pattern = R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)";

class OpenScope {
public:
    // From the `shell` plugin's settings (JSON text, or nullptr when the
    // configuration has none): `open` absent or true gives the default
    // pattern, false gives no scope at all, a text must match whole.
    static Result<OpenScope> from_settings(const std::string* settings);

    // Compiles `pattern` as given. Fails with "invalid regex {}: {}".
    static Result<OpenScope> from_pattern(std::string pattern);
    // Refuses every address.
    static OpenScope refusing_everything();

    bool allows(std::string_view address) const;
    // What the refusal names: the pattern's text.
    const std::string& pattern_text() const { return text_; }

private:
    struct CompiledPattern;
    OpenScope(std::string text, std::shared_ptr<const CompiledPattern> compiled);

    std::string text_;
    std::shared_ptr<const CompiledPattern> compiled_;  // none: refuses everything
};

// "Scoped command argument at position 0 was found, but failed regex
// validation <pattern>".
std::string scope_refusal(const OpenScope& scope);

}  // namespace kavri::shell_plugin
