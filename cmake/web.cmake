# The browser build's libraries, under the names the native build gets from pkg-config, so the
# targets below are the same on every platform. SDL2, Bullet and Dear ImGui were built with
# emcmake by scripts/web.sh into COACHLINE_WEB_DEPS; header-only libraries come from the
# system through a folder of links (the whole of /usr/include would shadow Emscripten's libc).
set(COACHLINE_WEB_DEPS "" CACHE PATH "Bullet, SDL2 and Dear ImGui built for the web")
if(NOT EXISTS "${COACHLINE_WEB_DEPS}/lib/libimgui.a")
  message(FATAL_ERROR "COACHLINE_WEB_DEPS does not hold the web libraries; build with scripts/web.sh")
endif()

set(web_headers "${CMAKE_BINARY_DIR}/system-headers")
file(MAKE_DIRECTORY "${web_headers}")
foreach(dir nlohmann CLI glm)
  file(CREATE_LINK "/usr/include/${dir}" "${web_headers}/${dir}" SYMBOLIC)
endforeach()
foreach(header stb_image_write.h stb_rect_pack.h stb_truetype.h)
  file(CREATE_LINK "/usr/include/stb/${header}" "${web_headers}/${header}" SYMBOLIC)
endforeach()

add_library(web_headers INTERFACE)
target_include_directories(web_headers SYSTEM INTERFACE "${web_headers}")
add_library(nlohmann_json::nlohmann_json ALIAS web_headers)
add_library(CLI11::CLI11 ALIAS web_headers)

# The toolchain file confines find_package to the sysroot; the built SDL2 lives elsewhere.
# Ours first: the sysroot holds a stand-in that would download the SDL2 port.
list(PREPEND CMAKE_FIND_ROOT_PATH "${COACHLINE_WEB_DEPS}")
find_package(SDL2 CONFIG REQUIRED NO_CMAKE_ENVIRONMENT_PATH NO_SYSTEM_ENVIRONMENT_PATH)
string(FIND "${SDL2_DIR}" "${COACHLINE_WEB_DEPS}" sdl2_ours)
if(NOT sdl2_ours EQUAL 0)
  message(FATAL_ERROR "found the wrong SDL2 for the web: ${SDL2_DIR}")
endif()
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2-static)

add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE "${COACHLINE_WEB_DEPS}/include/bullet")
target_link_libraries(PkgConfig::BULLET INTERFACE
  "${COACHLINE_WEB_DEPS}/lib/libBulletDynamics.a" "${COACHLINE_WEB_DEPS}/lib/libBulletCollision.a"
  "${COACHLINE_WEB_DEPS}/lib/libLinearMath.a")

add_library(PkgConfig::IMGUI INTERFACE IMPORTED)
target_include_directories(PkgConfig::IMGUI SYSTEM INTERFACE "${COACHLINE_WEB_DEPS}/include/imgui")
target_compile_definitions(PkgConfig::IMGUI INTERFACE IMGUI_IMPL_OPENGL_ES3)
target_link_libraries(PkgConfig::IMGUI INTERFACE "${COACHLINE_WEB_DEPS}/lib/libimgui.a")
set(IMGUI_BACKEND_SRC "${COACHLINE_WEB_DEPS}/imgui-backends")

# Sound goes straight to SDL2's audio device; WebGL comes with Emscripten; no threads.
add_library(PkgConfig::SDL2_MIXER INTERFACE IMPORTED)
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
add_library(OpenGL::GL INTERFACE IMPORTED)
add_library(Threads::Threads INTERFACE IMPORTED)

# clang warns once per coroutine that <experimental/coroutine> is going away, and EM_ASM blocks
# name their arguments $0, $1...; after the warnings that would turn them back on.
list(APPEND COACHLINE_WARNINGS -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
