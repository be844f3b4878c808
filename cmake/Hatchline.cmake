# Shared build rules: warnings as errors everywhere, one static library per source folder,
# one test executable per test folder.

# Off only in the fuzz build, where another compiler's new warnings must not stop the fuzzing.
option(HATCHLINE_WERROR "Treat warnings as errors" ON)
add_library(hl_warnings INTERFACE)
target_compile_options(hl_warnings INTERFACE
  -Wall -Wextra -Wpedantic $<$<BOOL:${HATCHLINE_WERROR}>:-Werror> -Wno-missing-field-initializers)
# GCC 12 at -O3 reports `"text" + std::string` as an overlapping copy (GCC bug 105329), a false
# alarm that would fail optimised builds.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(hl_warnings INTERFACE -Wno-restrict)
endif()

# The strict build (preset clang, run by .ci/run) also reports shadowed names and implicit
# conversions that lose precision or change sign.
option(HATCHLINE_STRICT_WARNINGS "Warn on shadowed names and implicit conversions" OFF)
if(HATCHLINE_STRICT_WARNINGS)
  target_compile_options(hl_warnings INTERFACE -Wshadow -Wconversion)
endif()

# What every program of ours links. In the leak-checking build (preset asan) each gets a dlclose
# that does nothing (src/app/tools/KeepLibrariesLoaded.c), so that leaks inside the GL driver and
# the other libraries SDL opens keep their library's name in the report.
option(HATCHLINE_KEEP_LIBRARIES_LOADED "Programs never unload shared libraries (leak checking)" OFF)
add_library(hl_program INTERFACE)
if(HATCHLINE_KEEP_LIBRARIES_LOADED)
  target_sources(hl_program INTERFACE ${PROJECT_SOURCE_DIR}/src/app/tools/KeepLibrariesLoaded.c)
endif()

# hl_library(NAME [FOLDERS ...] [DEPS ...] [PRIVATE_DEPS ...] [NATIVE_ONLY ...]): every .cpp
# below the calling folder, or below each of FOLDERS (relative to it). Sources in a folder
# named web/ are the browser build's only; NATIVE_ONLY files (relative to the calling folder)
# are left out of it.
function(hl_library name)
  cmake_parse_arguments(A "" "" "FOLDERS;DEPS;PRIVATE_DEPS;NATIVE_ONLY" ${ARGN})
  if(NOT A_FOLDERS)
    set(A_FOLDERS .)
  endif()
  set(srcs)
  foreach(folder ${A_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  if(EMSCRIPTEN)
    foreach(f ${A_NATIVE_ONLY})
      string(REPLACE "." "\\." f ${f})
      list(FILTER srcs EXCLUDE REGEX "/${f}$")
    endforeach()
  else()
    list(FILTER srcs EXCLUDE REGEX "/web/[^/]*$")
  endif()
  # A folder of declarations only is a header library.
  if(NOT srcs)
    add_library(hl_${name} INTERFACE)
    target_include_directories(hl_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(hl_${name} INTERFACE ${A_DEPS})
    return()
  endif()
  add_library(hl_${name} STATIC ${srcs})
  target_include_directories(hl_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(hl_${name} PUBLIC ${A_DEPS} PRIVATE hl_warnings ${A_PRIVATE_DEPS})
endfunction()

# hl_test(NAME [DEPS ...]): every .cpp below the calling folder, registered with CTest.
function(hl_test name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE hl_warnings hl_program ${A_DEPS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
