#include "shell/gtk/quirks.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace kavri::shell::gtk {
namespace {

// Sends the standard output and error streams into one temporary file while
// it lives: GLib writes debug and info lines to the output stream.
class CapturedOutput {
public:
    CapturedOutput() : file_(std::tmpfile()), saved_out_(dup(STDOUT_FILENO)), saved_(dup(STDERR_FILENO)) {
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(fileno(file_), STDOUT_FILENO);
        dup2(fileno(file_), STDERR_FILENO);
    }
    ~CapturedOutput() {
        restore();
        std::fclose(file_);
    }
    std::string text() {
        restore();
        std::string text;
        std::rewind(file_);
        for (int c; (c = std::fgetc(file_)) != EOF;) text.push_back(static_cast<char>(c));
        return text;
    }

private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(saved_out_, STDOUT_FILENO);
        dup2(saved_, STDERR_FILENO);
        close(saved_out_);
        close(saved_);
        saved_ = -1;
    }
    std::FILE* file_;
    int saved_out_;
    int saved_;
};

void log_one_of_each() {
    g_message("a message");
    g_warning("a warning");
    g_critical("a critical");
    g_log("Gtk", G_LOG_LEVEL_WARNING, "a toolkit warning");
    g_log("WebKit", G_LOG_LEVEL_MESSAGE, "a web view message");
    g_log_structured("GLib-GIO", G_LOG_LEVEL_WARNING, "MESSAGE", "a structured warning");
    g_printerr("a printerr line\n");
}

// One test: GLib takes a log writer once per process.
TEST(QuietDiagnostics, DropsEveryToolkitLineButNotTheHostsOwnWrites) {
    // G_MESSAGES_DEBUG would make debug lines visible too; they must go as well.
    g_setenv("G_MESSAGES_DEBUG", "all", TRUE);
    {
        CapturedOutput before;
        log_one_of_each();
        g_debug("a debug line");
        const std::string text = before.text();
        for (const char* line : {"a message", "a warning", "a critical", "a toolkit warning", "a web view message",
                                 "a structured warning", "a printerr line", "a debug line"}) {
            EXPECT_NE(text.find(line), std::string::npos) << "GLib writes \"" << line << "\" by default";
        }
    }

    drop_toolkit_diagnostics();
    CapturedOutput after;
    log_one_of_each();
    g_debug("a debug line");
    std::fputs("the host's own line\n", stderr);
    EXPECT_EQ(after.text(), "the host's own line\n");
}

}  // namespace
}  // namespace kavri::shell::gtk
