# gfx_data_files(OUT): every data file below gfx/ that Resources.S links in, for the blocks'
# rebuild when one changes. One file name holds a ';', which CMake lists cannot carry, so only
# the globbed pieces that are real files are kept. Used by the native and the browser build.
function(gfx_data_files out)
  set(gfx_dir ${CMAKE_SOURCE_DIR}/gfx)
  file(GLOB_RECURSE candidates CONFIGURE_DEPENDS ${gfx_dir}/scen*/* ${gfx_dir}/*.*)
  set(files "")
  foreach(f IN LISTS candidates)
    if(EXISTS "${f}" AND NOT IS_DIRECTORY "${f}" AND NOT f MATCHES "(CMakeLists.txt|\\.cmake)$")
      list(APPEND files "${f}")
    endif()
  endforeach()
  set(${out} "${files}" PARENT_SCOPE)
endfunction()
