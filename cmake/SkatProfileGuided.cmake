# Profile-guided optimisation of the computer players (Release, GCC).
#
# An instrumented copy of the self-play benches is built in
# <build>/profile-training (a build of its own, without link-time
# optimisation), a short seeded self-play of all three games runs on it, and
# the counts it wrote (*.gcda, one per object) are copied beside the objects
# of this build. Every library the benches link is then compiled with
# -fprofile-use: the program, the benches and the tests all link the same
# objects, so that the tests check the shipped code. The seeded run is the
# same every time, so its counts only move where the code did: the training
# runs again only when an instrumented bench was rebuilt, an object is
# compiled again only when the counts changed (ccache hashes an object's own
# counts file, so an unchanged one is a cache hit), and a missing or stale
# count never stops a build (the function is then compiled as without a
# profile). Functions the training never ran are compiled as without a
# profile too (-fprofile-partial-training): the rest of the program (start-up,
# the screens' use of the game code) keeps its ordinary code.
#
#   skat_profile_guided_libraries()   after every target is defined
option(SKAT_PROFILE_GUIDED "Release, GCC: compile the computer players with the profile of a seeded training run" ON)
# Set to "generate" (on the command line) in the instrumented build only.
set(SKAT_PROFILE_PHASE "" CACHE STRING "Internal: the instrumented build of the profile-guided build")
mark_as_advanced(SKAT_PROFILE_PHASE)
# The parallel jobs of the instrumented build.
set(SKAT_PROFILE_JOBS 4 CACHE STRING "Parallel jobs of the profile-guided build's instrumented build")

# The programs that are built instrumented and run for the training.
set(SKAT_PROFILE_TRAINERS skat-selfplay doko-selfplay schafkopf-selfplay)

set(SKAT_PROFILE_USE OFF)
if(SKAT_PROFILE_PHASE STREQUAL "generate")
  add_compile_options(-fprofile-generate)
  add_link_options(-fprofile-generate)
elseif(SKAT_PROFILE_GUIDED AND CMAKE_BUILD_TYPE STREQUAL "Release" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
       AND CMAKE_GENERATOR MATCHES "Ninja|Makefiles")
  set(SKAT_PROFILE_USE ON)
endif()

# The project's own libraries a target links, directly or through others.
function(skat_profile_link_closure target out)
  set(seen ${${out}})
  get_target_property(libs ${target} LINK_LIBRARIES)
  if(NOT libs)
    set(libs "")
  endif()
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "EXECUTABLE")
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND libs ${interface})
    endif()
  endif()
  foreach(lib IN LISTS libs)
    string(REGEX REPLACE "^\\$<TARGET_NAME_IF_EXISTS:(.*)>$" "\\1" lib "${lib}")
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
    if(NOT TARGET ${lib} OR lib IN_LIST seen)
      continue()
    endif()
    get_target_property(imported ${lib} IMPORTED)
    get_target_property(lib_type ${lib} TYPE)
    if(imported OR NOT lib_type STREQUAL "STATIC_LIBRARY")
      continue()
    endif()
    list(APPEND seen ${lib})
    skat_profile_link_closure(${lib} seen)
  endforeach()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(skat_profile_guided_libraries)
  if(NOT SKAT_PROFILE_USE)
    return()
  endif()
  set(libraries "")
  foreach(trainer IN LISTS SKAT_PROFILE_TRAINERS)
    if(NOT TARGET ${trainer})
      message(STATUS "Profile-guided build: no ${trainer}, built without a profile")
      return()
    endif()
    skat_profile_link_closure(${trainer} libraries)
  endforeach()

  # A library made only of generated files (the compiled-in resources) is
  # left out: its files lie in each build folder, so its counts never fit.
  foreach(lib IN LISTS libraries)
    get_target_property(sources ${lib} SOURCES)
    get_target_property(source_dir ${lib} SOURCE_DIR)
    set(own FALSE)
    foreach(source IN LISTS sources)
      if(NOT IS_ABSOLUTE "${source}")
        set(source "${source_dir}/${source}")
      endif()
      string(FIND "${source}" "${CMAKE_BINARY_DIR}/" at)
      if(NOT at EQUAL 0)
        set(own TRUE)
      endif()
    endforeach()
    if(NOT own)
      list(REMOVE_ITEM libraries ${lib})
    endif()
  endforeach()

  set(training_dir ${CMAKE_BINARY_DIR}/profile-training)
  # Each object depends on a stamp of its own counts (their hash, or "none"),
  # so that new counts compile again only the objects whose counts moved.
  set(stamp_dir ${CMAKE_BINARY_DIR}/profile-stamps)
  set(object_list ${CMAKE_BINARY_DIR}/profile-objects.txt)
  set(object_dirs "")
  set(counts "")
  set(stamps "")
  foreach(lib IN LISTS libraries)
    get_target_property(dir ${lib} BINARY_DIR)
    file(RELATIVE_PATH dir ${CMAKE_BINARY_DIR} ${dir})
    set(object_dir "${dir}/CMakeFiles/${lib}.dir")
    list(APPEND object_dirs ${object_dir})
    get_target_property(sources ${lib} SOURCES)
    get_target_property(source_dir ${lib} SOURCE_DIR)
    foreach(source IN LISTS sources)
      if(NOT IS_ABSOLUTE "${source}")
        set(source "${source_dir}/${source}")
      endif()
      file(RELATIVE_PATH relative ${source_dir} ${source})
      if(NOT source MATCHES "\\.cpp$" OR relative MATCHES "^\\.\\.")
        continue()
      endif()
      set(count "${object_dir}/${relative}.gcda")
      list(APPEND counts ${count})
      list(APPEND stamps ${stamp_dir}/${count}.stamp)
      set_property(SOURCE "${source}" TARGET_DIRECTORY ${lib} APPEND PROPERTY OBJECT_DEPENDS ${stamp_dir}/${count}.stamp)
    endforeach()
  endforeach()
  list(JOIN counts "\n" content)
  file(CONFIGURE OUTPUT ${object_list} CONTENT "${content}\n")
  string(REPLACE ";" "," object_dirs "${object_dirs}")
  string(REPLACE ";" "," trainers "${SKAT_PROFILE_TRAINERS}")
  # ccache's base_dir makes the paths on the compiler's line relative to the
  # build folder. The profile's checksum of a function takes in the name of
  # its file as the compiler was given it, which would then differ between
  # the two builds (the instrumented one lies deeper) and leave every count
  # unused: the profiled objects are compiled with absolute paths in both.
  set(launcher "${CMAKE_CXX_COMPILER_LAUNCHER}")
  if(launcher MATCHES "ccache")
    set(launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR= ${launcher})
  endif()
  string(REPLACE ";" "," launcher_argument "${launcher}")

  # Always run: the instrumented build is a no-op when nothing changed, and
  # a stamp (and each counts file) is only written when its content moves.
  add_custom_target(skat_profile_training
    COMMAND ${CMAKE_COMMAND}
      -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DBINARY_DIR=${CMAKE_BINARY_DIR}
      -DTRAINING_DIR=${training_dir} -DSTAMP_DIR=${stamp_dir} -DOBJECT_LIST=${object_list}
      -DOBJECT_DIRS=${object_dirs} -DTRAINERS=${trainers} -DJOBS=${SKAT_PROFILE_JOBS}
      -DGENERATOR=${CMAKE_GENERATOR} -DCXX_COMPILER=${CMAKE_CXX_COMPILER} -DLAUNCHER=${launcher_argument}
      -P ${CMAKE_SOURCE_DIR}/cmake/SkatProfileTraining.cmake
    BYPRODUCTS ${stamps}
    COMMENT "Profile-guided build: instrumented benches and their training run"
    VERBATIM)

  set(use_options -fprofile-use -fprofile-partial-training -Wno-missing-profile -Wno-error=coverage-mismatch)
  foreach(lib IN LISTS libraries)
    target_compile_options(${lib} PRIVATE ${use_options})
    if(launcher)
      set_property(TARGET ${lib} PROPERTY CXX_COMPILER_LAUNCHER ${launcher})
    endif()
    add_dependencies(${lib} skat_profile_training)
  endforeach()
  list(JOIN libraries " " shown)
  message(STATUS "Profile-guided build of: ${shown}")
endfunction()
