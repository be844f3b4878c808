# The browser build (emscripten): header-only packages from the host, no SQLite (the save
# lives in the browser's IndexedDB), C++ exceptions on as natively.

# Only the package folders, not all of /usr/include, which would shadow the wasm sysroot.
set(hl_host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${hl_host_headers})
foreach(dir nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${hl_host_headers}/${dir} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${hl_host_headers})
add_library(hl_stb INTERFACE)
target_include_directories(hl_stb SYSTEM INTERFACE ${hl_host_headers})

# <coroutine> as the toolchain's library lacks it.
include_directories(SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web-include)
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
