# Every dependency is a Debian package installed by scripts/setup.sh; nothing is downloaded.
# The browser build (emscripten) takes its own list: cmake/WebDependencies.cmake.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(Bullet REQUIRED)  # module mode only: its CONFIG files are broken on Debian 12
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
if(SOCCER_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(SOCCER_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Bullet as an imported target, its headers treated as system headers (they warn).
if(NOT TARGET bullet::bullet)
  add_library(bullet::bullet INTERFACE IMPORTED)
  target_include_directories(bullet::bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
  target_link_libraries(bullet::bullet INTERFACE ${BULLET_LIBRARIES})
endif()
# stb headers warn under -Wextra: include them as system headers.
if(NOT TARGET stb::stb)
  add_library(stb::stb INTERFACE IMPORTED)
  target_include_directories(stb::stb SYSTEM INTERFACE ${STB_INCLUDE_DIRS})
endif()
