# Helpers every folder's CMakeLists.txt uses, so that a new module is one short file.

# Warnings and sanitizers for the project's own targets.
function(project_compile_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # GCC collects its own garbage from a heap of 128 MB on (less on a machine with less memory); the
  # larger units spent 5 to 9 % of their time collecting. From 256 MB on, they hardly collect, for
  # about 50 MB more at their peak. The code is the same.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE --param=ggc-min-expand=100 --param=ggc-min-heapsize=262144)
  endif()
  if(SOCCER_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(SOCCER_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# project_library(NAME <target> [DIRS dir...] [DEPS target...] [PRIVATE_DEPS target...])
# A static library of every .cpp in the given folders (the calling folder by default).
function(project_library)
  cmake_parse_arguments(ARG "" "NAME" "DIRS;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT ARG_DIRS)
    set(ARG_DIRS ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB dir_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  if(NOT sources)
    # A module still being written (headers only) must not stop the rest of the tree configuring.
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    return()
  endif()
  add_library(${ARG_NAME} STATIC ${sources})
  target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  project_compile_options(${ARG_NAME})
  project_precompiled_headers(${ARG_NAME})
  if(SOCCER_SANITIZE)
    target_link_options(${ARG_NAME} INTERFACE -fsanitize=address,undefined)
  endif()
endfunction()

# The test programs' own code (test bodies, fixtures, GoogleTest's templates) at -O1 in optimised
# builds: it runs once per test, and its optimiser time at -O2 was about a third of a clean build.
# With debug info it keeps line tables only (-g1: backtraces and breakpoints by line, no variables),
# which costs a test unit a fifth to a third less; a Debug build has everything.
# The libraries under test keep the build type's flags; floating point is the same at both levels.
function(project_test_code_options target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>
                                           $<$<CONFIG:RelWithDebInfo>:-g1>)
endfunction()

# project_test(NAME <target> LIBS target...)
# One GoogleTest program of every .cpp in the calling folder, registered with ctest. With
# SOCCER_UNITY_TESTS its files are compiled in batches of up to SOCCER_UNITY_BATCH, each batch one
# unit that parses the shared headers once: a test file's names at file scope must then differ from
# those of the other files of its program.
function(project_test)
  cmake_parse_arguments(ARG "" "NAME" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${ARG_NAME} ${sources})
  target_include_directories(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} soccer_test_support GTest::gtest_main GTest::gmock)
  project_compile_options(${ARG_NAME})
  project_test_code_options(${ARG_NAME})
  project_precompiled_headers(${ARG_NAME} TEST)
  if(SOCCER_UNITY_TESTS)
    set_target_properties(${ARG_NAME} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${SOCCER_UNITY_BATCH})
    # GCC takes a batched file for a header and warns that its test classes derive from fixtures
    # in an anonymous namespace, which is right in a source file.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${ARG_NAME} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
  set_tests_properties(${ARG_NAME} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

# project_bench(NAME <target> SOURCES file... LIBS target...)
function(project_bench)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  project_compile_options(${ARG_NAME})
  project_precompiled_headers(${ARG_NAME})
endfunction()

# Adds every sub-folder of the calling folder that has a CMakeLists.txt, so that modules and their
# tests can be added without editing a shared list.
function(project_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
