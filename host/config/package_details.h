/*
 * Plain record of the package's texts beside its version, which is held already parsed.
 */
#pragma once

#include <string>

#include "config/semantic_version.h"

namespace kavri::config {

struct PackageDetails {
    std::string name;
    SemanticVersion version;
    std::string authors;
    std::string description;
    std::string package_name;
};

}  // namespace kavri::config
