# What SDL2's own audio code calls, as Emscripten's SDL2 port would add; from a file, since a '$'
# on the link line would reach emcc doubled.
file(WRITE "${CMAKE_BINARY_DIR}/sdl2_js_functions.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
# The page: coachline.js + .wasm + .data (assets/ packed in), beside our own HTML shell.
set_target_properties(coachline PROPERTIES SUFFIX ".js")
target_link_options(coachline PRIVATE
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sEXIT_RUNTIME=0 -sINVOKE_RUN=1
  -sEXPORTED_RUNTIME_METHODS=FS,ccall,UTF8ToString
  -sEXPORTED_FUNCTIONS=_main,_coachline_page_hidden,_coachline_set_tilt,_coachline_store_synced,_coachline_probe,_coachline_frame_ms
  -lidbfs.js
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl2_js_functions.json"
  "--preload-file=${CMAKE_CURRENT_SOURCE_DIR}/assets@${CMAKE_CURRENT_SOURCE_DIR}/assets"
  "--preload-file=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "--exclude-file=*.py")
add_custom_command(TARGET coachline POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_CURRENT_SOURCE_DIR}/web/index.html"
          "$<TARGET_FILE_DIR:coachline>/index.html")
# Emscripten's JavaScript optimiser loads acorn from Debian's node modules, also when the build is
# run with cmake --build rather than through scripts/web.sh.
set_target_properties(coachline PROPERTIES CXX_LINKER_LAUNCHER
  "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
