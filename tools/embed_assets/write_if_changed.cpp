#include "write_if_changed.h"

#include <fstream>
#include <iterator>
#include <string>

namespace kavri::embed_assets {

Result<Done> write_if_changed(const std::filesystem::path& path, std::string_view content) {
    {
        std::ifstream existing(path, std::ios::binary);
        if (existing) {
            const std::string old{std::istreambuf_iterator<char>(existing),
                                  std::istreambuf_iterator<char>()};
            if (old == content) return Done{};
        }
    }
    // Write beside the target and rename, so an interrupted run never leaves
    // a half-written source that looks up to date.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return Error{"cannot write " + temporary.string()};
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        if (!out.flush()) return Error{"cannot write " + temporary.string()};
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) return Error{"cannot replace " + path.string() + ": " + error.message()};
    return Done{};
}

}  // namespace kavri::embed_assets
