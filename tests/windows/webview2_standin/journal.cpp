/*
 * Writes journal entries as single JSON lines through one shared Journal, built at the first
 * journal() call, from which the milliseconds count. Without an open file, write returns at once.
 */
#include "journal.h"

#include <windows.h>

#include "ui_thread.h"
#include "wide_text.h"

namespace standin {

Journal::Journal() : started_(GetTickCount64()) {
    wchar_t path[MAX_PATH * 2] = {};
    if (GetEnvironmentVariableW(L"KAVRI_STANDIN_JOURNAL", path, MAX_PATH * 2) == 0) return;
    file_ = _wfopen(path, L"ab");
}

Journal::~Journal() {
    if (file_) std::fclose(file_);
}

void Journal::write(const std::string& event, nlohmann::json fields) {
    if (!file_) return;
    // Set after the caller's fields, so these three names override a caller's own.
    fields["event"] = event;
    fields["ms"] = GetTickCount64() - started_;
    fields["ui_thread"] = on_ui_thread();
    // Invalid UTF-8 is replaced instead of throwing.
    const std::string line = fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fflush(file_);
}

Journal& journal() {
    static Journal the_journal;
    return the_journal;
}

}  // namespace standin
