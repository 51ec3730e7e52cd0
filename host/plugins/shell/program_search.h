#pragma once
// Where the Windows opener looks for a program of the program table. Given a
// bare name, ShellExecuteExW would look in the process's working folder
// first, where any file of that name could be waiting; so the opener finds
// the program itself, in the other places Windows searches, in Windows' order
// (the Windows folder, its System32 folder, the folders of PATH, then the App
// Paths registry key), and hands ShellExecuteExW the full path. Only a
// "<name>.exe" file counts: a batch file would be run by cmd.exe, whose own
// rules would read the address as commands. Platform-neutral.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavri::shell_plugin {

// The files to try, in order, in the given folders and in each absolute
// folder that PATH lists (a relative one would again be the working folder).
// Nothing for a name that is not a plain file name.
std::vector<std::u16string> program_file_candidates(std::u16string_view name, std::u16string_view windows_folder,
                                                    std::u16string_view system_folder,
                                                    std::u16string_view path_variable);

// The App Paths subkey for the program, under HKEY_CURRENT_USER and then
// HKEY_LOCAL_MACHINE; its default value names the program's file.
std::u16string app_paths_key(std::u16string_view name);

// The file that an App Paths default value names: the value without the
// quotes around it, when it is an absolute path.
std::optional<std::u16string> app_paths_program(std::u16string_view value);

// A name without a folder, drive, quote or wildcard in it.
bool is_plain_file_name(std::u16string_view name);

// "C:\...", "C:/..." or "\\server\share\...": a path that does not depend on
// the working folder or the current drive.
bool is_absolute_windows_path(std::u16string_view path);

}  // namespace kavri::shell_plugin
