# Precompiled headers: the standard library and GLM (and GoogleTest for the test programs) are
# parsed once per build instead of once per unit. Two small owner targets build them; every library,
# test and benchmark reuses one of the two, so there are two precompiled headers, not one per target.
#
# The project's own headers stay out of them on purpose: every unit of every target depends on a
# precompiled header, so a header of ours in one would rebuild everything whenever it changes.
# Heavy headers that only a few files need (JSON, Bullet, SDL, GL) stay out too: they would be
# visible in every unit, and those files include them themselves.
#
# With ccache as the compiler launcher, the build adds what ccache needs to cache units built on a
# precompiled header (see below).
#
# Off in the browser build (emscripten) and with -DSOCCER_PCH=OFF, which also shows whether every
# file includes what it uses.
option(SOCCER_PCH "Use precompiled headers for the standard library, GLM and GoogleTest" ON)
if(EMSCRIPTEN)
  set(SOCCER_PCH OFF)
endif()

set(SOCCER_PCH_HEADERS
  <algorithm> <array> <cmath> <cstddef> <cstdint> <cstdio> <cstring> <exception> <filesystem>
  <fstream> <functional> <limits> <map> <memory> <optional> <set> <sstream> <stdexcept> <string>
  <string_view> <type_traits> <typeindex> <typeinfo> <unordered_map> <utility> <vector>
  <glm/common.hpp> <glm/geometric.hpp> <glm/gtc/matrix_transform.hpp> <glm/gtc/quaternion.hpp>
  <glm/mat4x4.hpp> <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp>)
set(SOCCER_TEST_PCH_HEADERS ${SOCCER_PCH_HEADERS} <gmock/gmock.h> <gtest/gtest.h>)

# An object library of one empty unit that builds a precompiled header with the project's options.
function(_project_pch_owner name headers)
  set(anchor ${CMAKE_BINARY_DIR}/${name}.cpp)
  if(NOT EXISTS ${anchor})
    file(WRITE ${anchor} "// The unit that builds the precompiled header ${name}.\n")
  endif()
  add_library(${name} OBJECT ${anchor})
  target_link_libraries(${name} PRIVATE glm::glm ${ARGN})
  target_precompile_headers(${name} PRIVATE ${headers})
  project_compile_options(${name})
endfunction()

if(SOCCER_PCH)
  # What ccache needs to cache units built on a precompiled header: sloppiness pch_defines and
  # time_macros (added to CCACHE_SLOPPINESS as it was at configure time, which then takes the place
  # of a sloppiness set in ccache.conf), GCC's preprocessor naming the header it used, and clang's
  # header not carrying its build time.
  if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    set(sloppiness $ENV{CCACHE_SLOPPINESS})
    string(REPLACE "," ";" sloppiness "${sloppiness}")
    list(APPEND sloppiness pch_defines time_macros)
    list(REMOVE_DUPLICATES sloppiness)
    string(REPLACE ";" "," sloppiness "${sloppiness}")
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=${sloppiness}
                                    ${CMAKE_CXX_COMPILER_LAUNCHER})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      add_compile_options(-fpch-preprocess)
    elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
    endif()
  endif()
  _project_pch_owner(soccer_pch "${SOCCER_PCH_HEADERS}")
  if(SOCCER_BUILD_TESTS)
    _project_pch_owner(soccer_test_pch "${SOCCER_TEST_PCH_HEADERS}" GTest::gtest GTest::gmock)
    project_test_code_options(soccer_test_pch)
  endif()
endif()

# project_precompiled_headers(<target> [TEST])
# Reuses the shared precompiled header (the one with GoogleTest for TEST targets).
function(project_precompiled_headers target)
  if(NOT SOCCER_PCH)
    return()
  endif()
  cmake_parse_arguments(ARG "TEST" "" "" ${ARGN})
  if(ARG_TEST)
    target_precompile_headers(${target} REUSE_FROM soccer_test_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM soccer_pch)
  endif()
endfunction()
