# Runs a self-play bench with --seatings twice, once with the kinds of
# KINDS_A and once with the same kinds turned round (KINDS_B), and fails
# unless every kind's figures are the same in both runs: the rotations are
# the same tables, and none may depend on the rotations played before it.
#   cmake -DPROGRAM=... -DDEALS=... -DSEED=... -DKINDS_A=a,b,c,d -DKINDS_B=b,c,d,a -P turned_list_check.cmake
foreach(run A B)
  execute_process(COMMAND "${PROGRAM}" --deals ${DEALS} --seed ${SEED} --kinds ${KINDS_${run}} --seatings
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --kinds ${KINDS_${run}} failed (${rc})")
  endif()
  # "kind<index>_<kind>_<figure>: <value>": keep kind, figure and value,
  # dropping the index, which is the kind's place in the list.
  string(REGEX MATCHALL "kind[0-9]+_[0-9]+_[a-z_]+: [-0-9.]+" lines "${out}")
  set(figures "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "kind[0-9]+_([0-9]+_[a-z_]+: [-0-9.]+)" "\\1" figure "${line}")
    list(APPEND figures "${figure}")
  endforeach()
  list(SORT figures)
  list(LENGTH figures count)
  if(count LESS 8)
    message(FATAL_ERROR "no kind figures in the output of --kinds ${KINDS_${run}}")
  endif()
  set(figures_${run} "${figures}")
endforeach()
if(NOT figures_A STREQUAL figures_B)
  message(FATAL_ERROR "the kinds' figures depend on the order of the list:\n${figures_A}\n${figures_B}")
endif()
