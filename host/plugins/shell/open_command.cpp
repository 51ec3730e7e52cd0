#include "plugins/shell/open_command.h"

#include "plugins/shell/program_table.h"

namespace kavri::plugins::shell {

using kavri::shell::CommandReply;

std::string io_error_refusal(const OpenFailure& failure) {
    std::string text = "Scoped shell IO error: " + failure.message;
    if (failure.os_error) text += " (os error " + std::to_string(*failure.os_error) + ")";
    return text;
}

CommandReply run_open_command(const kavri::shell::CommandArguments& arguments, const OpenScope& scope,
                              const Opener& opener) {
    // `path` is read before `with`, so a request with both wrong names `path`.
    Result<std::string> path = arguments.required_text("path");
    if (!path) return CommandReply::refusal(path.error().description);
    Result<std::optional<std::string>> with = arguments.optional_text("with");
    if (!with) return CommandReply::refusal(with.error().description);

    OpenTarget target{.path = std::move(path).value(), .program = std::nullopt};
    if (const std::optional<std::string>& name = with.value()) {
        const std::optional<std::string_view> program = program_for(*name);
        if (!program) return CommandReply::refusal(arguments.invalid("with", "unknown program " + *name).description);
        target.program = std::string(*program);
    }

    if (!scope.allows(target.path)) return CommandReply::refusal(scope_refusal(scope));
    if (const std::optional<OpenFailure> failure = opener.open(target)) {
        return CommandReply::refusal(io_error_refusal(*failure));
    }
    return CommandReply::answer(nullptr);
}

}  // namespace kavri::plugins::shell
