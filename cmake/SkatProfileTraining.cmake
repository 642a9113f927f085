# The training step of the profile-guided build (cmake -P; see
# SkatProfileGuided.cmake). Builds the instrumented benches in TRAINING_DIR,
# runs the seeded training when one of them was rebuilt, and copies the
# counts beside the objects of the build in BINARY_DIR. It never fails the
# build: when the instrumented build or the training fails, the counts are
# removed and the libraries are compiled without a profile.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" OBJECT_DIRS "${OBJECT_DIRS}")
string(REPLACE "," ";" TRAINERS "${TRAINERS}")
string(REPLACE "," ";" LAUNCHER "${LAUNCHER}")
file(STRINGS ${OBJECT_LIST} EXPECTED_COUNTS)

# The training: seeded, short, and covering the computer players' paths of
# all three games (the strongest and middle Skat kinds, every Doppelkopf and
# Schafkopf rule set). The order is fixed, so the same code gives the same
# counts, but for a few helpers whose counts follow the clock or the memory
# (they move a little, and those objects are compiled again).
set(training_runs
  "skat-selfplay --no-probes --deals 1500 --seed 1 --kinds 30,25,32"
  "skat-selfplay --no-probes --deals 1500 --seed 2 --kinds 10,11,12"
  "doko-selfplay --deals 400 --seed 3 --kinds 29,29,29,29"
  "doko-selfplay --deals 150 --seed 4 --kinds 26,11,2,9 --rules all"
  "schafkopf-selfplay --deals 400 --seed 5 --kinds 29,29,29,29"
  "schafkopf-selfplay --deals 150 --seed 6 --kinds 2,7,12,17 --rules all")

set(signature_file ${TRAINING_DIR}/trained-binaries.sha256)

function(counts_in root out)
  set(found "")
  foreach(dir IN LISTS OBJECT_DIRS)
    if(IS_DIRECTORY ${root}/${dir})
      file(GLOB_RECURSE files RELATIVE ${root} ${root}/${dir}/*.gcda)
      list(APPEND found ${files})
    endif()
  endforeach()
  list(SORT found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(write_if_changed file content)
  if(EXISTS ${file})
    file(READ ${file} old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${file} "${content}")
endfunction()

# Writes the stamp of every object's counts: their hash, or "none".
function(write_stamps)
  foreach(file IN LISTS EXPECTED_COUNTS)
    set(hash "none")
    if(EXISTS ${BINARY_DIR}/${file})
      file(SHA256 ${BINARY_DIR}/${file} hash)
    endif()
    write_if_changed(${STAMP_DIR}/${file}.stamp "${hash}\n")
  endforeach()
endfunction()

# Removes every count of this build, so that its libraries are compiled
# without a profile, and says why.
function(give_up why)
  message(WARNING "Profile-guided build: ${why}; the libraries are compiled without a profile")
  counts_in(${BINARY_DIR} stale)
  foreach(file IN LISTS stale)
    file(REMOVE ${BINARY_DIR}/${file})
  endforeach()
  file(REMOVE ${signature_file})
  write_stamps()
endfunction()

# Configured again whenever its settings change (a new compiler or launcher).
set(configure ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${TRAINING_DIR} -G ${GENERATOR}
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
  -DSKAT_PROFILE_PHASE=generate -DSKAT_PROFILE_GUIDED=OFF -DSKAT_LINK_TIME_OPTIMISATION=OFF)
string(REPLACE ";" "\\;" launcher "${LAUNCHER}")
list(APPEND configure "-DCMAKE_CXX_COMPILER_LAUNCHER=${launcher}")
set(settings_file ${TRAINING_DIR}/training-settings.txt)
set(old_settings "")
if(EXISTS ${settings_file})
  file(READ ${settings_file} old_settings)
endif()
if(NOT EXISTS ${TRAINING_DIR}/CMakeCache.txt OR NOT old_settings STREQUAL "${configure}")
  execute_process(COMMAND ${configure} RESULT_VARIABLE result OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    file(REMOVE ${settings_file})
    give_up("the instrumented build could not be configured")
    return()
  endif()
  file(WRITE ${settings_file} "${configure}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} --build ${TRAINING_DIR} -j ${JOBS} --target ${TRAINERS}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  give_up("the instrumented build failed")
  return()
endif()

set(signature "")
foreach(trainer IN LISTS TRAINERS)
  file(SHA256 ${TRAINING_DIR}/bin/${trainer} hash)
  string(APPEND signature "${trainer} ${hash}\n")
endforeach()
set(old_signature "")
if(EXISTS ${signature_file})
  file(READ ${signature_file} old_signature)
endif()

if(NOT signature STREQUAL old_signature)
  # Counts add up over runs: start from none.
  file(REMOVE ${signature_file})
  file(GLOB_RECURSE old_counts ${TRAINING_DIR}/*.gcda)
  if(old_counts)
    file(REMOVE ${old_counts})
  endif()
  foreach(run IN LISTS training_runs)
    separate_arguments(command UNIX_COMMAND "${run}")
    list(POP_FRONT command program)
    execute_process(COMMAND ${TRAINING_DIR}/bin/${program} ${command}
      RESULT_VARIABLE result OUTPUT_QUIET WORKING_DIRECTORY ${TRAINING_DIR})
    if(NOT result EQUAL 0)
      give_up("the training run '${program} ${command}' failed")
      return()
    endif()
  endforeach()
  file(GLOB_RECURSE new_counts ${TRAINING_DIR}/*.gcda)
  if(NOT new_counts)
    give_up("the training wrote no counts (is the build in ${TRAINING_DIR} instrumented?)")
    return()
  endif()
  file(WRITE ${signature_file} "${signature}")
endif()

# Copy the counts over (only those that changed, so that an unchanged
# object is not compiled again) and drop counts whose object is gone.
counts_in(${TRAINING_DIR} fresh)
counts_in(${BINARY_DIR} present)
foreach(file IN LISTS present)
  if(NOT file IN_LIST fresh)
    file(REMOVE ${BINARY_DIR}/${file})
  endif()
endforeach()
foreach(file IN LISTS fresh)
  file(COPY_FILE ${TRAINING_DIR}/${file} ${BINARY_DIR}/${file} ONLY_IF_DIFFERENT)
endforeach()
write_stamps()
