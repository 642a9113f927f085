# skat_add_test(NAME name LABEL layer SOURCES ... [LIBS ...])
# Builds one GoogleTest program and registers each of its tests with ctest,
# labelled by layer. Every test runs headless: the offscreen Qt platform, the
# pinned fonts and the snapshot folder come from the environment set here.
set(SKAT_TEST_ENV
  "QT_QPA_PLATFORM=offscreen"
  "SKAT_SNAPSHOT_DIR=${SKAT_SNAPSHOT_DIR}"
  "SKAT_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
  "SKAT_BINARY_DIR=${CMAKE_BINARY_DIR}"
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
)

function(skat_add_test)
  cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/sanitizer_options.cpp)
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  # Test discovery keeps only the first entry of a list-valued ENVIRONMENT
  # property, so the environment is set by running each test program
  # through `cmake -E env`.
  set_target_properties(${T_NAME} PROPERTIES
    CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${SKAT_TEST_ENV}")
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${T_LABEL}
  )
endfunction()
