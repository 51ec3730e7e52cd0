/*
 * Turns a UTF-8 address into the record that the Windows opener executes. Every builder sends the
 * address through one conversion that refuses NUL, then sets only the members that differ from the
 * record's defaults. The opener reports an empty result as an invalid parameter.
 */
#include "plugins/shell/shell_execute_record.h"

#include "plugins/shell/command_line.h"
#include "text/utf16.h"

namespace kavri::shell_plugin {
namespace {

std::optional<std::u16string> windows_text(std::string_view utf8) {
    if (utf8.find('\0') != std::string_view::npos) return std::nullopt;
    return text::utf8_to_utf16(utf8);
}

}  // namespace

std::optional<ShellExecuteRecord> default_handler_record(std::string_view path) {
    std::optional<std::u16string> file = windows_text(path);
    if (!file) return std::nullopt;
    ShellExecuteRecord record;
    record.file = std::move(*file);
    return record;
}

std::optional<ShellExecuteRecord> program_record(std::u16string_view program_file, std::string_view path) {
    std::optional<std::u16string> argument = windows_text(path);
    // The program's path arrives as UTF-16 and so bypasses windows_text; its NUL test has to be
    // made here.
    if (!argument || program_file.find(u'\0') != std::u16string_view::npos) return std::nullopt;
    ShellExecuteRecord record;
    record.file = std::u16string(program_file);
    // Windows passes parameters as one string that the program splits itself, so an unquoted space
    // would break the address in two.
    record.parameters = quote_command_line_argument(*argument);
    return record;
}

std::optional<ShellExecuteRecord> folder_fallback_record(std::string_view path) {
    std::optional<ShellExecuteRecord> record = default_handler_record(path);
    if (!record) return std::nullopt;
    record->verb = u"explore";
    record->class_name = u"folder";
    return record;
}

}  // namespace kavri::shell_plugin
