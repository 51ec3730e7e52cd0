#pragma once
// The C++ source that holds a generated asset table.

#include <string>
#include <string_view>
#include <vector>

#include "result.h"
#include "slot_layout.h"

namespace kavri::embed_assets {

struct TableEntry {
    std::string key;
    std::string stored;  // the Brotli stream
    std::size_t decoded_size = 0;
};

struct TableContents {
    std::vector<TableEntry> entries;         // sorted by key
    std::vector<std::string> script_hashes;  // global, tagged as script sources
    SlotLayout layout;                       // indexes into `entries`
};

// The source defines `accessor` ("kavri::assets::embedded_asset_table" or any
// other qualified function name) returning the table as constant data, so
// nothing is constructed when the program starts.
Result<std::string> table_source(const TableContents& contents, std::string_view accessor);

}  // namespace kavri::embed_assets
