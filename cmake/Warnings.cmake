# Warnings are errors everywhere in our own code.
function(hordedrive_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wshadow=local -Wnon-virtual-dtor
                                           -Wno-missing-field-initializers)
  # GCC 12 at -O3 reports overlaps and bounds inside libstdc++'s own string and vector code that cannot happen
  # (GCC bugs 105329, 105651); later compilers do not.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-array-bounds -Wno-stringop-overflow)
  endif()
endfunction()
