# Dependencies of the browser build (emscripten). Header-only libraries are Debian's own packages,
# reached through a folder of links so that no other system header (glibc's, SDL's) is seen by
# the browser's compiler. Bullet is compiled here from its Debian source package, which
# scripts/web.sh unpacks into SOCCER_WEB_BULLET_SOURCE; without it everything but the physics
# module compiles (the compile check of the test command).
set(SOCCER_WEB_BULLET_SOURCE "" CACHE PATH "Bullet's unpacked source tree (its src/ folder inside)")

set(web_headers ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(name nlohmann glm stb)
  if(NOT EXISTS /usr/include/${name})
    message(FATAL_ERROR "/usr/include/${name} is missing: run scripts/setup.sh")
  endif()
  if(NOT EXISTS ${web_headers}/${name})
    file(CREATE_LINK /usr/include/${name} ${web_headers}/${name} SYMBOLIC)
  endif()
endforeach()

foreach(target nlohmann_json::nlohmann_json glm::glm stb::stb)
  add_library(${target} INTERFACE IMPORTED)
endforeach()
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_headers})
target_include_directories(glm::glm SYSTEM INTERFACE ${web_headers})
target_include_directories(stb::stb SYSTEM INTERFACE ${web_headers}/stb)

add_library(bullet::bullet INTERFACE IMPORTED)
if(SOCCER_WEB_BULLET_SOURCE)
  # The three libraries the physics module uses, built the way Debian builds them (single precision).
  set(bullet_src ${SOCCER_WEB_BULLET_SOURCE}/src)
  file(GLOB_RECURSE bullet_sources ${bullet_src}/LinearMath/*.cpp ${bullet_src}/BulletCollision/*.cpp
       ${bullet_src}/BulletDynamics/*.cpp)
  if(NOT bullet_sources)
    message(FATAL_ERROR "no Bullet sources under ${bullet_src}: run scripts/web.sh")
  endif()
  add_library(bullet_web STATIC ${bullet_sources})
  target_include_directories(bullet_web SYSTEM PUBLIC ${bullet_src})
  target_compile_options(bullet_web PRIVATE -w)  # third-party code: its warnings are not ours
  target_link_libraries(bullet::bullet INTERFACE bullet_web)
endif()

# Every object of the browser build: exceptions the frame loop catches are WebAssembly exceptions.
# The browser's libc++ has coroutines only as <experimental/coroutine> (platform/core/coroutine.h),
# which its compiler marks as deprecated at every coroutine.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
