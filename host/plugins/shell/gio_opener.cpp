// The opener on Linux: GIO's default handler for an address, or the named
// program started directly with the address as its one argument.
//
// Failures carry the system's wording and, where one exists, the errno value
// behind it, so the refusal reads like the Windows one ("... (os error N)").
// GIO reports errno-based failures in its own error codes; those that stand
// for exactly one errno get that number: with no handler registered for a
// scheme GIO answers G_IO_ERROR_NOT_SUPPORTED, "Operation not supported",
// which is EOPNOTSUPP (95), where Windows gives ERROR_NO_ASSOCIATION (1155).
// A program that cannot be started gives strerror's text and the errno
// (ENOENT, 2, for a missing program; Windows: ERROR_FILE_NOT_FOUND, also 2).
//
// Either way the program started gets the environment we were started with:
// the variables this process changed for itself go back to the caller's
// values (shell/callers_environment.h).

#include <gio/gio.h>

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "plugins/shell/opener.h"
#include "plugins/shell/program_folders.h"
#include "shell/callers_environment.h"

namespace kavri::shell_plugin {
namespace {

struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;

struct GFree {
    void operator()(gpointer memory) const { g_free(memory); }
};
using GCharPtr = std::unique_ptr<gchar, GFree>;

struct GStrvFree {
    void operator()(gchar** strings) const { g_strfreev(strings); }
};
using GStrvPtr = std::unique_ptr<gchar*, GStrvFree>;

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using LaunchContextPtr = std::unique_ptr<GAppLaunchContext, GObjectUnref>;

// GIO starts the handler with the launch context's environment, which
// begins as a copy of ours.
LaunchContextPtr launch_context_with_callers_environment() {
    LaunchContextPtr context(g_app_launch_context_new());
    for (const shell::CallersVariable& variable : shell::callers_variables()) {
        if (variable.value) {
            g_app_launch_context_setenv(context.get(), variable.name.c_str(), variable.value->c_str());
        } else {
            g_app_launch_context_unsetenv(context.get(), variable.name.c_str());
        }
    }
    return context;
}

GStrvPtr callers_environment() {
    gchar** environment = g_get_environ();
    for (const shell::CallersVariable& variable : shell::callers_variables()) {
        environment = variable.value
                          ? g_environ_setenv(environment, variable.name.c_str(), variable.value->c_str(), TRUE)
                          : g_environ_unsetenv(environment, variable.name.c_str());
    }
    return GStrvPtr(environment);
}

std::optional<int> errno_of_io_error(int code) {
    switch (code) {
        case G_IO_ERROR_NOT_FOUND: return ENOENT;
        case G_IO_ERROR_EXISTS: return EEXIST;
        case G_IO_ERROR_IS_DIRECTORY: return EISDIR;
        case G_IO_ERROR_NOT_DIRECTORY: return ENOTDIR;
        case G_IO_ERROR_FILENAME_TOO_LONG: return ENAMETOOLONG;
        case G_IO_ERROR_INVALID_ARGUMENT: return EINVAL;
        case G_IO_ERROR_PERMISSION_DENIED: return EACCES;
        case G_IO_ERROR_NOT_SUPPORTED: return EOPNOTSUPP;
        case G_IO_ERROR_TOO_MANY_LINKS: return ELOOP;
        case G_IO_ERROR_NO_SPACE: return ENOSPC;
        case G_IO_ERROR_TIMED_OUT: return ETIMEDOUT;
        case G_IO_ERROR_BUSY: return EBUSY;
        default: return std::nullopt;
    }
}

std::optional<int> errno_of_spawn_error(int code) {
    switch (code) {
        case G_SPAWN_ERROR_ACCES: return EACCES;
        case G_SPAWN_ERROR_PERM: return EPERM;
        case G_SPAWN_ERROR_TOO_BIG: return E2BIG;
        case G_SPAWN_ERROR_NOEXEC: return ENOEXEC;
        case G_SPAWN_ERROR_NAMETOOLONG: return ENAMETOOLONG;
        case G_SPAWN_ERROR_NOENT: return ENOENT;
        case G_SPAWN_ERROR_NOMEM: return ENOMEM;
        case G_SPAWN_ERROR_NOTDIR: return ENOTDIR;
        case G_SPAWN_ERROR_LOOP: return ELOOP;
        case G_SPAWN_ERROR_TXTBUSY: return ETXTBSY;
        case G_SPAWN_ERROR_IO: return EIO;
        case G_SPAWN_ERROR_NFILE: return ENFILE;
        case G_SPAWN_ERROR_MFILE: return EMFILE;
        case G_SPAWN_ERROR_INVAL: return EINVAL;
        case G_SPAWN_ERROR_ISDIR: return EISDIR;
        case G_SPAWN_ERROR_LIBBAD: return ELIBBAD;
        default: return std::nullopt;
    }
}

OpenFailure failure_of_errno(int number) { return OpenFailure{g_strerror(number), number}; }

OpenFailure failure_of(const GError& error) {
    if (error.domain == G_SPAWN_ERROR) {
        // GLib's spawn text wraps strerror's in its own sentence; the number
        // and strerror's text are what the system said.
        if (const std::optional<int> number = errno_of_spawn_error(error.code)) return failure_of_errno(*number);
    } else if (error.domain == G_IO_ERROR) {
        return OpenFailure{error.message, errno_of_io_error(error.code)};
    }
    return OpenFailure{error.message, std::nullopt};
}

// An address with a scheme goes as it is, whatever the file system holds:
// "https://ab" is a web address even where the working folder has a folder
// "https:" with "ab" in it. Only a path without a scheme names a file or a
// folder, which opens as its file: URI (the file manager, for a folder).
std::string address_for_default_handler(const std::string& path) {
    if (g_uri_peek_scheme(path.c_str()) != nullptr) return path;
    GFile* file = g_file_new_for_path(path.c_str());
    GCharPtr uri(g_file_get_uri(file));
    g_object_unref(file);
    return uri.get();
}

// The program's file in the first absolute PATH folder that has it as an
// executable file, never in the working folder.
std::optional<std::string> find_program(const std::string& program) {
    const char* path_variable = std::getenv("PATH");
    std::string standard_path(confstr(_CS_PATH, nullptr, 0), '\0');
    if (!standard_path.empty()) {
        confstr(_CS_PATH, standard_path.data(), standard_path.size());
        standard_path.pop_back();  // the terminating NUL
    }
    for (const std::string& folder :
         program_folders(path_variable ? std::optional<std::string_view>(path_variable) : std::nullopt, standard_path)) {
        const std::string file = folder + "/" + program;
        if (g_file_test(file.c_str(), G_FILE_TEST_IS_EXECUTABLE) && !g_file_test(file.c_str(), G_FILE_TEST_IS_DIR)) {
            return file;
        }
    }
    return std::nullopt;
}

class GioOpener final : public Opener {
public:
    std::optional<OpenFailure> open(const OpenTarget& target) const override {
        // C strings would cut the address at a NUL and open something else.
        if (target.path.find('\0') != std::string::npos) return failure_of_errno(EINVAL);
        if (target.program) return start_program(*target.program, target.path);
        return open_with_default_handler(target.path);
    }

private:
    static std::optional<OpenFailure> open_with_default_handler(const std::string& path) {
        GError* raw = nullptr;
        const std::string address = address_for_default_handler(path);
        const LaunchContextPtr context = launch_context_with_callers_environment();
        if (g_app_info_launch_default_for_uri(address.c_str(), context.get(), &raw)) return std::nullopt;
        const GErrorPtr error(raw);
        return failure_of(*error);
    }

    static std::optional<OpenFailure> start_program(const std::string& program, const std::string& path) {
        const std::optional<std::string> file = find_program(program);
        if (!file) return failure_of_errno(ENOENT);
        gchar* argv[] = {const_cast<gchar*>(file->c_str()), const_cast<gchar*>(path.c_str()), nullptr};
        GError* raw = nullptr;
        const GStrvPtr environment = callers_environment();
        // Without G_SPAWN_DO_NOT_REAP_CHILD GLib starts the program through an
        // intermediate child, so it never becomes our zombie.
        if (g_spawn_async(nullptr, argv, environment.get(), G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &raw)) {
            return std::nullopt;
        }
        const GErrorPtr error(raw);
        return failure_of(*error);
    }
};

}  // namespace

std::shared_ptr<const Opener> make_system_opener() { return std::make_shared<GioOpener>(); }

}  // namespace kavri::shell_plugin
