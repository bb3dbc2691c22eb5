include(GoogleTest)
find_package(GTest REQUIRED)

# huestack_add_test(<name> SOURCES <files...> LIBS <targets...>)
function(huestack_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main huestack_options)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  # A program that a test starts itself goes through this launcher: the emulator in a cross build
  # (qemu-aarch64-static), empty natively.
  target_compile_definitions(${name} PRIVATE HUESTACK_PROGRAM_LAUNCHER="${CMAKE_CROSSCOMPILING_EMULATOR}")
  # Headless SDL drivers come from the test preset and scripts/test.sh.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
  set_property(GLOBAL APPEND PROPERTY HUESTACK_TEST_PROGRAMS "${CMAKE_CURRENT_BINARY_DIR}\t$<TARGET_FILE:${name}>")
endfunction()

# Writes <build>/test-programs.txt: one "<working folder><TAB><program>" line per test program, as
# CTest runs them, for runners that start whole programs (scripts/test-arm64.sh under emulation).
function(huestack_write_test_programs)
  get_property(programs GLOBAL PROPERTY HUESTACK_TEST_PROGRAMS)
  list(JOIN programs "\n" content)
  file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/test-programs.txt" CONTENT "${content}\n")
endfunction()
