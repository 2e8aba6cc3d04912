option(TALUVO_WERROR "Treat compiler warnings as errors" OFF)

# Warnings are set per target so that third-party code is never compiled with them.
function(taluvo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion)
  # g++ 12 at -O3 warns of overlapping copies inside std::string's own operator+ (its bug
  # 105329): the warning says nothing about our code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(TALUVO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
