# Installs the game into a fresh prefix and plays it from there, in a folder outside the source tree:
# it must find the installed assets (not the source tree's), whichever folder the prefix is moved to.
# Then the same for the Debian package: built by CPack, unpacked, played.
set(root "${WORK}/installed")
file(REMOVE_RECURSE "${root}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${root}/prefix"
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${out}")
endif()

foreach(file bin/soccer share/soccer/assets/build.json share/soccer/assets/layers.json
             share/applications/soccer.desktop share/icons/hicolor/scalable/apps/soccer.svg
             share/doc/soccer/LICENSE share/doc/soccer/THIRD-PARTY-NOTICES.md)
  if(NOT EXISTS "${root}/prefix/${file}")
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()

# play(<prefix>): the installed game from the folder above it, into the first level and its intro.
function(play prefix)
  execute_process(COMMAND "${prefix}/bin/soccer" --headless --log --frames 600 --autostart --fail-on-error
                          --data-dir "${root}/data"
                  WORKING_DIRECTORY "${root}" OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the game installed in ${prefix} exited with ${rc}:\n${out}${err}")
  endif()
  foreach(text "Assets: ${prefix}/share/soccer/assets\n" "Active scene: Level_1_1" "Intro starts")
    string(FIND "${out}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "expected \"${text}\" from the game installed in ${prefix}:\n${out}")
    endif()
  endforeach()
endfunction()

play("${root}/prefix")
file(RENAME "${root}/prefix" "${root}/moved")
play("${root}/moved")

execute_process(COMMAND "${root}/moved/bin/soccer" --version OUTPUT_VARIABLE version)
if(NOT version STREQUAL "soccer ${VERSION}\n")
  message(FATAL_ERROR "--version printed \"${version}\", not the project's version ${VERSION}")
endif()

execute_process(COMMAND cpack -G DEB -B "${root}/deb" --config "${BUILD}/CPackConfig.cmake"
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
file(GLOB deb "${root}/deb/soccer_${VERSION}_*.deb")
if(NOT rc EQUAL 0 OR NOT deb)
  message(FATAL_ERROR "cpack made no package:\n${out}")
endif()
execute_process(COMMAND dpkg-deb --field "${deb}" Depends OUTPUT_VARIABLE depends)
if(NOT depends MATCHES "libsdl2-2.0-0" OR NOT depends MATCHES "libbullet")
  message(FATAL_ERROR "the package does not depend on the libraries the game links: ${depends}")
endif()
execute_process(COMMAND dpkg-deb -x "${deb}" "${root}/unpacked" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb could not unpack ${deb}")
endif()
play("${root}/unpacked/usr")
file(REMOVE_RECURSE "${root}")
