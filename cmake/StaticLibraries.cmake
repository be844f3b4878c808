# Release programs link SQLite, and the window's font and image libraries, from their static
# archives where the system has them: every shared library costs each start of the program its
# loading, relocation and symbol binding (about 0.2 ms a library here), and the headless runner
# starts once per run. The sanitizer and debug builds keep the shared ones.
set(HL_LINK_STATIC OFF)
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT EMSCRIPTEN)
  set(HL_LINK_STATIC ON)
endif()

# hl_link_static(TARGET ARCHIVE [DEPS...]): the imported library TARGET links libARCHIVE.a
# instead, and DEPS after it (targets, or names of further archives as a:NAME).
function(hl_link_static target archive)
  if(NOT HL_LINK_STATIC OR NOT TARGET ${target})
    return()
  endif()
  find_library(found NAMES lib${archive}.a NO_CACHE)
  if(NOT found)
    return()
  endif()
  set(deps)
  foreach(dep ${ARGN})
    if(dep MATCHES "^a:(.*)$")
      find_library(dep_found NAMES lib${CMAKE_MATCH_1}.a NO_CACHE)
      if(NOT dep_found)
        return()
      endif()
      list(APPEND deps ${dep_found})
      unset(dep_found)
    else()
      list(APPEND deps ${dep})
    endif()
  endforeach()
  # Some find modules set the location per configuration.
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${found} IMPORTED_LOCATION_RELEASE ${found}
    INTERFACE_LINK_LIBRARIES "${deps}")
endfunction()

hl_link_static(SQLite::SQLite3 sqlite3 m Threads::Threads ${CMAKE_DL_LIBS})
