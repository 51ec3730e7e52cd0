#pragma once
// Hands an address to the desktop. One implementation per platform: GIO on
// Linux, ShellExecuteExW on Windows. The open command has already checked the
// address against the scope and resolved the program name.

#include <memory>
#include <optional>
#include <string>

namespace kavri::shell_plugin {

struct OpenTarget {
    std::string path;                    // unchanged, as the page sent it
    std::optional<std::string> program;  // from the program table; none: the default handler
};

// Why the system could not open: its own message text, and its error number
// where it gives one.
struct OpenFailure {
    std::string message;
    std::optional<int> os_error;
};

class Opener {
public:
    virtual ~Opener() = default;
    // Without a program the desktop's default handler for the address opens
    // it (an existing folder is shown in the file manager); with one, that
    // program is started with the address as its single argument, never
    // through a shell. Nothing means it was handed over. Runs on a worker
    // thread.
    virtual std::optional<OpenFailure> open(const OpenTarget& target) const = 0;
};

// The opener of the platform being built.
std::shared_ptr<const Opener> make_system_opener();

}  // namespace kavri::shell_plugin
