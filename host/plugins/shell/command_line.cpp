#include "plugins/shell/command_line.h"

namespace kavri::shell_plugin {

std::u16string quote_command_line_argument(std::u16string_view argument) {
    if (!argument.empty() && argument.find_first_of(u" \t\n\v\"") == std::u16string_view::npos) {
        return std::u16string(argument);
    }
    std::u16string quoted = u"\"";
    std::size_t backslashes = 0;
    for (const char16_t unit : argument) {
        if (unit == u'\\') {
            ++backslashes;
            continue;
        }
        if (unit == u'"') {
            // 2n+1 backslashes and the quote read back as n and a literal quote.
            quoted.append(2 * backslashes + 1, u'\\');
        } else {
            quoted.append(backslashes, u'\\');
        }
        backslashes = 0;
        quoted += unit;
    }
    // Before the closing quote, 2n backslashes read back as n.
    quoted.append(2 * backslashes, u'\\');
    quoted += u'"';
    return quoted;
}

}  // namespace kavri::shell_plugin
