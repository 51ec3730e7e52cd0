# Page scripts kept as plain JavaScript files, so that the page's own test
# suite (web/) can run the very text that the host injects. Each file becomes
# a std::string_view constant in a generated source file, read again whenever
# the script changes.
#
#   kavri_page_script(<target> <variable> <file>)
# adds to <target> a source that defines
#   const std::string_view kavri::page_scripts::<variable>
# holding the file's bytes unchanged. The consumer declares it
#   namespace kavri::page_scripts { extern const std::string_view <variable>; }
function(kavri_page_script target variable file)
  set(source "${CMAKE_CURRENT_SOURCE_DIR}/${file}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
  file(READ "${source}" script)
  set(delimiter "kavri_script")
  string(FIND "${script}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} contains the raw string's closing sequence )${delimiter}\"")
  endif()
  set(generated "${CMAKE_CURRENT_BINARY_DIR}/page_scripts/${variable}.cpp")
  file(CONFIGURE OUTPUT "${generated}" CONTENT
"// Generated from ${file}; edit that file instead.
#include <string_view>

namespace kavri::page_scripts {
extern const std::string_view ${variable};
const std::string_view ${variable} = R\"${delimiter}(@script@)${delimiter}\";
}  // namespace kavri::page_scripts
" @ONLY)
  target_sources(${target} PRIVATE "${generated}")
endfunction()
