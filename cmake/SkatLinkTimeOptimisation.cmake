# Link-time optimisation of the shipped program and the benches (Release,
# GCC). Every object of a Release build carries its machine code beside the
# optimiser's intermediate form (fat objects): the program and the benches
# are optimised across the libraries when they are linked, while every other
# program (the many test programs above all) links the same objects as plain
# code, as fast as without link-time optimisation.
#   skat_link_time_optimised(target)
option(SKAT_LINK_TIME_OPTIMISATION "Release: link the program and the benches with link-time optimisation" ON)
# The jobs of one optimised link; without a bound GCC takes every core.
set(SKAT_LTO_JOBS 4 CACHE STRING "Parallel jobs of one link-time optimised link")

set(SKAT_LTO OFF)
if(SKAT_LINK_TIME_OPTIMISATION AND CMAKE_BUILD_TYPE STREQUAL "Release" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  include(CheckIPOSupported)
  check_ipo_supported(RESULT skat_ipo_supported OUTPUT skat_ipo_output LANGUAGES CXX)
  if(skat_ipo_supported)
    set(SKAT_LTO ON)
    add_compile_options(-ffat-lto-objects -flto=${SKAT_LTO_JOBS})
    # Every other program takes the plain code. A link that is not told so
    # still runs the link-time optimiser over the objects' intermediate
    # form (the linker plugin claims it): slowly, and with test programs
    # that crashed.
    add_link_options(-fno-lto)
    # The libraries' symbol indexes list the plain code's symbols only. With
    # the optimiser's plugin (which ar and ranlib load by themselves) they
    # would also name what only the intermediate form defines, and a plain
    # link would take a library member a second time for such a name.
    set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qc --plugin /dev/null <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> q --plugin /dev/null <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_CXX_ARCHIVE_FINISH "<CMAKE_RANLIB> --plugin /dev/null <TARGET>")
  else()
    message(STATUS "Link-time optimisation is not available: ${skat_ipo_output}")
  endif()
endif()

function(skat_link_time_optimised target)
  if(SKAT_LTO)
    set_property(TARGET ${target} PROPERTY INTERPROCEDURAL_OPTIMIZATION TRUE)
    # A -fno-lto anywhere on the line turns the optimisation off.
    get_target_property(options ${target} LINK_OPTIONS)
    if(options)
      list(REMOVE_ITEM options -fno-lto)
      set_property(TARGET ${target} PROPERTY LINK_OPTIONS "${options}")
    endif()
    # After the property's own -flto=auto, so that the bound on the jobs holds.
    target_link_options(${target} PRIVATE -flto=${SKAT_LTO_JOBS})
  endif()
endfunction()
