# CLI11 for the browser: headers only.
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE ${LIMBRUSH_WEB_DEPS}/include)
set(CLI11_FOUND TRUE)
