# druve_packer(<name> <var>)
#
# The table packers (fxgen, layoutgen) run while the project builds, so they
# are built for the machine that builds: in a native build as targets of this
# tree, in a cross build (the 32-bit one) by a nested native build of
# tools/packgen from the same sources, since the build machine may not run the
# target's programs at all. Sets <var> to the packer's path, which a custom
# command names both as its command and as its dependency.
function(druve_packer name var)
  if(NOT CMAKE_CROSSCOMPILING)
    if(name STREQUAL "fxgen")
      add_executable(fxgen ${PROJECT_SOURCE_DIR}/tools/fxgen/main.cpp)
      target_link_libraries(fxgen PRIVATE fxtables)
    elseif(name STREQUAL "layoutgen")
      add_executable(layoutgen ${PROJECT_SOURCE_DIR}/tools/layoutgen/main.cpp)
      target_link_libraries(layoutgen PRIVATE hfc_layouts)
    else()
      message(FATAL_ERROR "druve_packer: no packer named ${name}")
    endif()
    set(${var} $<TARGET_FILE:${name}> PARENT_SCOPE)
    return()
  endif()
  set(dir ${CMAKE_BINARY_DIR}/native-packers)
  if(NOT TARGET druve_native_packers)
    include(ExternalProject)
    # Configured without the toolchain file: the build machine's own compiler.
    ExternalProject_Add(druve_native_packers
      SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/packgen
      BINARY_DIR ${dir}
      CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
      INSTALL_COMMAND ""
      BUILD_ALWAYS ON
      BUILD_BYPRODUCTS ${dir}/fxgen ${dir}/layoutgen)
  endif()
  set(${var} ${dir}/${name} PARENT_SCOPE)
endfunction()
