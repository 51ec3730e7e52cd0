// Drives the Windows opener's failure path under wine: each argument is one
// address for the default handler (or "with=<program>" for the next address's
// program), and each refusal is printed on its own line exactly as the open
// command frames it.

#include <cstdio>
#include <optional>
#include <string>

#include "plugins/shell/open_command.h"
#include "plugins/shell/opener.h"

int main(int argc, char** argv) {
    using namespace kavri::shell_plugin;
    const std::shared_ptr<const Opener> opener = make_system_opener();
    std::optional<std::string> program;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument.rfind("with=", 0) == 0) {
            program = argument.substr(5);
            continue;
        }
        const std::optional<OpenFailure> failure = opener->open(OpenTarget{argument, program});
        program.reset();
        std::printf("%s\n", failure ? io_error_refusal(*failure).c_str() : "opened");
    }
    return 0;
}
