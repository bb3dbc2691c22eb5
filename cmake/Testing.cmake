include(GoogleTest)
find_package(GTest REQUIRED)

# huestack_add_test(<name> SOURCES <files...> LIBS <targets...>)
function(huestack_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main huestack_options)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  # Headless SDL drivers come from the test preset and scripts/test.sh.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()
