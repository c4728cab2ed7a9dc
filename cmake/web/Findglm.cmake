# GLM for the browser: headers only.
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm INTERFACE ${LIMBRUSH_WEB_DEPS}/include)
set(glm_FOUND TRUE)
