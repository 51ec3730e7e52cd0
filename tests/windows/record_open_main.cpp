// A program registered in the wine prefix for what the app may start (the
// https handler, a named browser): it appends one JSON line to the file named
// by KAVRI_RECORD_OPEN_LOG with its own path, the command line it was given
// and the arguments as the C runtime and CommandLineToArgvW split them, so a
// test sees exactly what reached the program.

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "webview2_standin/wide_text.h"

using standin::narrow;

int wmain(int argc, wchar_t** argv) {
    nlohmann::json record;
    wchar_t module[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    record["program"] = narrow(module);
    record["command_line"] = narrow(GetCommandLineW());
    record["arguments"] = nlohmann::json::array();
    for (int index = 1; index < argc; ++index) record["arguments"].push_back(narrow(argv[index]));
    int count = 0;
    if (wchar_t** split = CommandLineToArgvW(GetCommandLineW(), &count)) {
        record["shell_arguments"] = nlohmann::json::array();
        for (int index = 1; index < count; ++index) record["shell_arguments"].push_back(narrow(split[index]));
        LocalFree(split);
    }
    wchar_t log[MAX_PATH * 2] = {};
    if (GetEnvironmentVariableW(L"KAVRI_RECORD_OPEN_LOG", log, MAX_PATH * 2) == 0) return 2;
    std::FILE* file = _wfopen(log, L"ab");
    if (!file) return 3;
    const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
    return 0;
}
