// embed_assets <folder> <output.cpp> <accessor>
//
// Compresses every file below <folder> with Brotli and writes a C++ source
// that defines <accessor>() returning the files as a constant AssetTable, with
// the source hash of every script.

#include <cstdio>
#include <string>
#include <vector>

#include "build_files/file_bytes.h"
#include "brotli_compress.h"
#include "input_files.h"
#include "script_source_hash.h"
#include "slot_layout.h"
#include "table_source.h"

namespace {

using namespace kavri;
using namespace kavri::embed_assets;

// Turns the sorted files into table contents, stopping at the first failure. Errors from the
// helpers know nothing of the file, so its key is put in front.
Result<TableContents> build_table(const std::vector<InputFile>& files) {
    TableContents contents;
    std::vector<std::string> keys;
    for (const InputFile& file : files) {
        Result<std::string> stored = brotli_compress(file.content);
        if (!stored) return Error{file.key + ": " + stored.error().description};
        if (file.key.ends_with(".js")) {
            // Hashes the original text, not the Brotli stream, because a browser checks a script's
            // hash after decoding the response.
            Result<std::string> hash = script_source_hash(file.content);
            if (!hash) return Error{file.key + ": " + hash.error().description};
            contents.script_hashes.push_back(std::move(hash).value());
        }
        // Comparing with the previous key is enough, since equal keys are adjacent in sorted
        // input.
        if (!keys.empty() && keys.back() == file.key) return Error{"duplicate key " + file.key};
        keys.push_back(file.key);
        // Keeps the size before compression, which the stored stream's length does not tell.
        contents.entries.push_back({file.key, std::move(stored).value(), file.content.size()});
    }
    // Keys and entries were appended in step, so a slot holding index 2 means contents.entries[2].
    contents.layout = lay_out_slots(keys);
    return contents;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "embed_assets: %s\n", message.c_str());
    return 1;
}

}  // namespace

// Runs read, compress, generate and write in that order, and any failure returns 1. Writing comes
// last, so an error in an earlier step leaves the existing output as it was.
int main(int argc, char** argv) {
    if (argc != 4) return fail("usage: embed_assets <folder> <output.cpp> <accessor>");

    const Result<std::vector<InputFile>> files = read_input_files(argv[1]);
    if (!files) return fail(files.error().description);

    const Result<TableContents> contents = build_table(files.value());
    if (!contents) return fail(contents.error().description);

    const Result<std::string> source = table_source(contents.value(), argv[3]);
    if (!source) return fail(source.error().description);

    const std::string& text = source.value();
    const auto written = kavri::tools::write_file_if_changed(
        argv[2], {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    if (!written) return fail(written.error().description);
    return 0;
}
