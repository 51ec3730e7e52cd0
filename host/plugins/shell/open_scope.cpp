#include "plugins/shell/open_scope.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <nlohmann/json.hpp>

namespace kavri::shell_plugin {
namespace {

// Quoted in the refusal when the configuration turns the scope off; a
// negative look-ahead of nothing matches no address.
constexpr std::string_view refusing_pattern = "(?!)";

struct CodeFree {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct CompileContextFree {
    void operator()(pcre2_compile_context* context) const { pcre2_compile_context_free(context); }
};
struct MatchDataFree {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

// The word character of Unicode's regular expressions (UTS #18): letters and
// other alphabetic characters, marks, decimal digits, connector punctuation
// and the joiners. PCRE2 before 10.43 reads \w in UCP mode as letters,
// numbers and "_" only, which leaves out combining marks and connectors such
// as U+203F.
constexpr std::string_view word_members = R"(\p{Alphabetic}\p{M}\p{Nd}\p{Pc}\p{Join_Control})";

// The pattern with each \w (and \W outside a class) spelled out as the
// Unicode word class. Escapes, \Q...\E runs and the insides of classes are
// walked so that only real \w escapes change; \b and \B keep PCRE2's own.
std::string with_unicode_word_class(std::string_view pattern) {
    std::string out;
    bool in_class = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\\' && i + 1 < pattern.size()) {
            const char next = pattern[++i];
            if (next == 'Q') {
                const std::size_t end = pattern.find("\\E", i + 1);
                const std::size_t stop = end == std::string_view::npos ? pattern.size() : end + 2;
                out.append(pattern.substr(i - 1, stop - (i - 1)));
                i = stop - 1;
            } else if (next == 'w') {
                if (in_class) out += word_members;
                else out += "[" + std::string(word_members) + "]";
            } else if (next == 'W' && !in_class) {
                out += "[^" + std::string(word_members) + "]";
            } else {
                out += c;
                out += next;
            }
            continue;
        }
        out += c;
        if (!in_class && c == '[') {
            in_class = true;
            // A "]" right after "[" or "[^" is a member, not the end.
            if (i + 1 < pattern.size() && pattern[i + 1] == '^') out += pattern[++i];
            if (i + 1 < pattern.size() && pattern[i + 1] == ']') out += pattern[++i];
        } else if (in_class && c == '[' && i + 1 < pattern.size() && pattern[i + 1] == ':') {
            const std::size_t end = pattern.find(":]", i + 2);
            if (end != std::string_view::npos) {
                out.append(pattern.substr(i + 1, end + 2 - (i + 1)));
                i = end + 1;
            }
        } else if (in_class && c == ']') {
            in_class = false;
        }
    }
    return out;
}

std::string compile_error_text(int code) {
    PCRE2_UCHAR buffer[256];
    const int length = pcre2_get_error_message(code, buffer, sizeof buffer);
    return length < 0 ? "error " + std::to_string(code) : std::string(reinterpret_cast<const char*>(buffer), length);
}

}  // namespace

struct OpenScope::CompiledPattern {
    std::unique_ptr<pcre2_code, CodeFree> code;
};

OpenScope::OpenScope(std::string text, std::shared_ptr<const CompiledPattern> compiled)
    : text_(std::move(text)), compiled_(std::move(compiled)) {}

OpenScope OpenScope::refusing_everything() { return OpenScope(std::string(refusing_pattern), nullptr); }

Result<OpenScope> OpenScope::from_pattern(std::string pattern) {
    std::unique_ptr<pcre2_compile_context, CompileContextFree> context(pcre2_compile_context_create(nullptr));
    // The dot stops at a line feed and nothing else, whatever PCRE2's build default is.
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_LF);
    int error = 0;
    PCRE2_SIZE offset = 0;
    const std::string engine_pattern = with_unicode_word_class(pattern);
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(engine_pattern.data()), engine_pattern.size(),
                                     PCRE2_UTF | PCRE2_UCP, &error, &offset, context.get());
    if (code == nullptr) return Error{"invalid regex " + pattern + ": " + compile_error_text(error)};
    auto compiled = std::make_shared<CompiledPattern>();
    compiled->code.reset(code);
    return OpenScope(std::move(pattern), std::move(compiled));
}

Result<OpenScope> OpenScope::from_settings(const std::string* settings) {
    if (settings == nullptr) return from_pattern(std::string(default_open_pattern));
    const nlohmann::json parsed = nlohmann::json::parse(*settings, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return Error{"invalid shell settings: " + *settings};
    const auto open = parsed.find("open");
    if (open == parsed.end() || (open->is_boolean() && open->get<bool>())) {
        return from_pattern(std::string(default_open_pattern));
    }
    if (open->is_boolean()) return refusing_everything();
    if (open->is_string()) return from_pattern("^" + open->get<std::string>() + "$");
    return Error{"invalid shell settings: open must be true, false or a pattern"};
}

bool OpenScope::allows(std::string_view address) const {
    if (!compiled_) return false;
    // Match data is per call: requests run on several worker threads at once.
    std::unique_ptr<pcre2_match_data, MatchDataFree> data(
        pcre2_match_data_create_from_pattern(compiled_->code.get(), nullptr));
    const int result = pcre2_match(compiled_->code.get(), reinterpret_cast<PCRE2_SPTR>(address.data()),
                                   address.size(), 0, 0, data.get(), nullptr);
    // Anything but a match, text that is not UTF-8 included, refuses.
    return result >= 0;
}

std::string scope_refusal(const OpenScope& scope) {
    return "Scoped command argument at position 0 was found, but failed regex validation " + scope.pattern_text();
}

}  // namespace kavri::shell_plugin
