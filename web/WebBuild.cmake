# The browser build (emscripten): the presentation's own loaders, catalogue, scenes and
# timeline, compiled to WebAssembly with the browser platform layer (platform/web/) in place of
# the desktop's SDL, FLTK and X11 layers, linked into one self-contained page,
# varnoteskil.html. The launcher, the display guardian, the tools and the tests are left out.
# The C libraries come from VARNOTESKIL_WEB_DEPS, the prefix scripts/build-web.sh fills.
set(VARNOTESKIL_WEB_DEPS "${CMAKE_SOURCE_DIR}/build-web/deps/prefix" CACHE PATH
    "Prefix holding zlib, libpng, libjpeg-turbo and libmpg123 built for WebAssembly")

set(web_sources
  host/FrameStep.cpp host/Run.cpp
  gfx/Resources.S gfx/ResourceTable.cpp
  platform/system/Clock.cpp
  platform/resources/Resources.cpp platform/audio/Mp3Decoder.cpp
  web/WebMain.cpp)
foreach(folder timeline world assets draw motion platform/web)
  file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND web_sources ${found})
endforeach()
# Every scene of the scene table (timeline/SceneTable.h), in whatever folder under scenes/ it
# lives, as the desktop build gathers them.
file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scenes/*.cpp)
list(APPEND web_sources ${found})

add_executable(varnoteskil ${web_sources})
set_target_properties(varnoteskil PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_include_directories(varnoteskil PRIVATE ${CMAKE_SOURCE_DIR} ${VARNOTESKIL_WEB_DEPS}/include)
set_source_files_properties(gfx/Resources.S PROPERTIES
  COMPILE_OPTIONS "-Wa,-I${CMAKE_SOURCE_DIR}/gfx;-I${CMAKE_SOURCE_DIR}")
# Rebuild the blocks when a data file changes.
include(${CMAKE_SOURCE_DIR}/gfx/DataFiles.cmake)
gfx_data_files(gfx_files)
set_source_files_properties(gfx/Resources.S PROPERTIES OBJECT_DEPENDS "${gfx_files}")
# The loading-ahead worker asks for a thread and carries on alone when refused: catching that
# refusal needs exceptions; nothing else throws.
target_compile_options(varnoteskil PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-fexceptions>)

set(web_link_options
  -fexceptions
  -sLEGACY_GL_EMULATION=1 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sSINGLE_FILE=1 -sMINIFY_HTML=0
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_WebPrepare,_WebStart,_WebStop,_WebStill,_WebSetupPicture,_WebSetupPictureSize,_WebEndBeat
  -sEXPORTED_RUNTIME_METHODS=ccall,HEAPU8
  --js-library ${CMAKE_SOURCE_DIR}/platform/web/WebPlatform.js
  --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html)
target_link_options(varnoteskil PRIVATE ${web_link_options})
target_link_libraries(varnoteskil PRIVATE
  ${VARNOTESKIL_WEB_DEPS}/lib/libpng16.a ${VARNOTESKIL_WEB_DEPS}/lib/libturbojpeg.a
  ${VARNOTESKIL_WEB_DEPS}/lib/libmpg123.a ${VARNOTESKIL_WEB_DEPS}/lib/libz.a)
set_property(TARGET varnoteskil APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/platform/web/WebPlatform.js)
