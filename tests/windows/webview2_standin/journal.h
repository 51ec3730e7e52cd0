#pragma once
// The stand-in runtime's journal: one JSON object per line, flushed at once,
// so a run that ends abruptly still leaves everything before its end. Every
// entry carries the event name, the milliseconds since the runtime was
// loaded and whether it was written on the window's (UI) thread.

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

namespace standin {

class Journal {
public:
    // Opens the file named by KAVRI_STANDIN_JOURNAL (appending); without it,
    // the journal writes nothing.
    Journal();
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    void write(const std::string& event, nlohmann::json fields = nlohmann::json::object());

private:
    std::FILE* file_ = nullptr;
    unsigned long long started_ = 0;
};

Journal& journal();

}  // namespace standin
