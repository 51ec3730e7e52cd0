/*
 * Turns the page's arguments into an OpenTarget, and the opener's outcome into a reply. Checking
 * and opening are separate steps, so a caller can refuse a bad request before the opener is
 * involved; run_open_command chains the two. A failed check travels as an Error whose description
 * becomes the refusal text.
 */
#include "plugins/shell/open_command.h"

#include "plugins/shell/program_table.h"

namespace kavri::shell_plugin {

using shell::bridge::CommandReply;

std::string io_error_refusal(const OpenFailure& failure) {
    std::string text = "Scoped shell IO error: " + failure.message;
    // The optional is tested, not the number, so an error number of 0 is still printed: "Denied"
    // with 5 ends in "Denied (os error 5)".
    if (failure.os_error) text += " (os error " + std::to_string(*failure.os_error) + ")";
    return text;
}

Result<OpenTarget> read_open_request(const shell::bridge::CommandArguments& arguments, const OpenScope& scope) {
    // `path` is read before `with`, so a request with both wrong names `path`.
    Result<std::string> path = arguments.required_text("path");
    if (!path) return path.error();
    Result<std::optional<std::string>> with = arguments.optional_text("with");
    if (!with) return with.error();

    OpenTarget target{.path = std::move(path).value(), .program = std::nullopt};
    if (const std::optional<std::string>& name = with.value()) {
        // Looked up before the scope test, so an unknown program is what gets reported even when
        // the address is out of scope too.
        const std::optional<std::string_view> program = program_for(*name);
        if (!program) return arguments.invalid("with", "unknown program " + *name);
        target.program = std::string(*program);
    }

    if (!scope.allows(target.path)) return Error{scope_refusal(scope)};
    return target;
}

CommandReply open_target(const OpenTarget& target, const Opener& opener) {
    if (const std::optional<OpenFailure> failure = opener.open(target)) {
        return CommandReply::refusal(io_error_refusal(*failure));
    }
    return CommandReply::answer(nullptr);
}

CommandReply run_open_command(const shell::bridge::CommandArguments& arguments, const OpenScope& scope,
                              const Opener& opener) {
    const Result<OpenTarget> target = read_open_request(arguments, scope);
    if (!target) return CommandReply::refusal(target.error().description);
    return open_target(target.value(), opener);
}

}  // namespace kavri::shell_plugin
