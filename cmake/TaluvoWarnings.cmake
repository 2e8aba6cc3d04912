option(TALUVO_WERROR "Treat compiler warnings as errors" OFF)

# Warnings are set per target so that third-party code is never compiled with them.
function(taluvo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion)
  if(TALUVO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
