find_package(GTest REQUIRED)
include(GoogleTest)

# GoogleTest's headers, compiled once for every test program that uses them: an object library
# whose precompiled header the tests reuse (their compile flags are the same).
add_library(taluvo_gtest_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch_anchor.cpp)
taluvo_warnings(taluvo_gtest_pch)
target_link_libraries(taluvo_gtest_pch PRIVATE GTest::gtest GTest::gmock)
target_precompile_headers(taluvo_gtest_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h> <string>
                          <vector> <functional>)

# taluvo_add_test(name SOURCES files... LIBS targets... [WINDOW])
# Registers one test program with CTest. Window tests run on Qt's offscreen platform,
# so they need no display.
function(taluvo_add_test name)
  cmake_parse_arguments(ARG "WINDOW" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  taluvo_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(ARG_WINDOW)
    target_precompile_headers(${name} REUSE_FROM taluvo_window_test_pch)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock)
    target_precompile_headers(${name} REUSE_FROM taluvo_gtest_pch)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
