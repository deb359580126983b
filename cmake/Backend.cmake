# The platform backend, chosen at build time by the compiler: the desktop builds run on SDL2 and
# GL through libepoxy; the browser build (emscripten) on the page's canvas, WebGL2 and OpenAL.
# Modules with backend-specific files keep them in a sub-folder named after the backend (sdl/ or
# web/) and add it with project_backend_dir().
#   project_backend   what those files link (SDL2 on the desktop; nothing extra in the browser)
#   project_gl        the GL entry points (libepoxy on the desktop; emscripten's GLES 3.0 headers)
if(EMSCRIPTEN)
  set(PROJECT_BACKEND web)
else()
  set(PROJECT_BACKEND sdl)
endif()

if(NOT TARGET project_backend)
  add_library(project_backend INTERFACE)
  add_library(project_gl INTERFACE)
  if(NOT EMSCRIPTEN)
    target_link_libraries(project_backend INTERFACE SDL2::SDL2)
    target_link_libraries(project_gl INTERFACE PkgConfig::EPOXY)
  endif()
endif()

# The calling folder's backend sub-folder, for project_library(... DIRS ...).
function(project_backend_dir out)
  set(${out} ${CMAKE_CURRENT_SOURCE_DIR}/${PROJECT_BACKEND} PARENT_SCOPE)
endfunction()
