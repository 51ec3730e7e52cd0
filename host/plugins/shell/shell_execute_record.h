#pragma once
// The argument record of ShellExecuteExW (SHELLEXECUTEINFOW) as the Windows
// opener fills it, in plain types: built and checked without Windows, turned
// into the real record only by the Windows opener.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavri::shell_plugin {

struct ShellExecuteRecord {
    // The size of SHELLEXECUTEINFOW on x86-64.
    std::uint32_t size = 112;
    // SEE_MASK_NOASYNC (0x100) alone. The call runs on a worker thread that
    // pumps no messages, and the process may end soon after it (the window
    // closed right after a click): without the bit ShellExecuteExW may
    // return while a DDE conversation with the handler is still to come,
    // and the open is lost; with it the call returns only once the handler
    // has the address, as Microsoft asks of such callers. No other bit: in
    // particular the class member is not consulted (no SEE_MASK_CLASSNAME).
    std::uint32_t mask = 0x100;
    // Absent members are null pointers; texts are UTF-16, handed over with
    // their terminating NUL.
    std::optional<std::u16string> verb;
    std::u16string file;
    std::optional<std::u16string> parameters;
    std::optional<std::u16string> directory;
    int show = 1;  // SW_SHOWNORMAL
    std::optional<std::u16string> class_name;

    bool operator==(const ShellExecuteRecord&) const = default;
};

// The address for the system's default handler: verb null, the address as
// the file.
std::optional<ShellExecuteRecord> default_handler_record(std::string_view path);

// A program of the program table, by the full path of its file (found with
// program_search.h), with the address as its one argument, quoted by the
// command-line rules (command_line.h).
std::optional<ShellExecuteRecord> program_record(std::u16string_view program_file, std::string_view path);

// A folder that the file manager's own call could not show: the "explore"
// verb on the folder (with the class "folder", which the mask leaves
// unread).
std::optional<ShellExecuteRecord> folder_fallback_record(std::string_view path);

// Each builder gives nothing when a text holds a NUL character: Windows would
// read the text only up to it and open something other than what was asked.
inline constexpr std::uint32_t invalid_parameter_error = 87;  // ERROR_INVALID_PARAMETER

}  // namespace kavri::shell_plugin
