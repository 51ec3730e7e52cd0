#include "plugins/shell/shell_execute_record.h"

#include "text/utf16.h"

namespace kavri::plugins::shell {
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

std::optional<ShellExecuteRecord> program_record(std::string_view program, std::string_view path) {
    std::optional<std::u16string> file = windows_text(program);
    std::optional<std::u16string> parameters = windows_text(path);
    if (!file || !parameters) return std::nullopt;
    ShellExecuteRecord record;
    record.file = std::move(*file);
    record.parameters = std::move(parameters);
    return record;
}

std::optional<ShellExecuteRecord> folder_fallback_record(std::string_view path) {
    std::optional<ShellExecuteRecord> record = default_handler_record(path);
    if (!record) return std::nullopt;
    record->verb = u"explore";
    record->class_name = u"folder";
    return record;
}

}  // namespace kavri::plugins::shell
