# Interprocedural optimisation (link-time code generation) for Release builds, where
# the compiler and linker support it. The sweeps call the small complex and ladder
# routines of other files at every point; generated together they are inlined.
# Other build types (the sanitizer and fuzz builds use RelWithDebInfo) stay without
# it, so that their reports and debug information follow the separate files.
# With link-time code generation the exact-arithmetic flags must also be in force
# when linking: ExactFloat adds them as link options.
include(CheckIPOSupported)
check_ipo_supported(RESULT PARVELO_IPO_SUPPORTED OUTPUT PARVELO_IPO_OUTPUT LANGUAGES CXX)
if(PARVELO_IPO_SUPPORTED)
  set(CMAKE_INTERPROCEDURAL_OPTIMIZATION_RELEASE ON)
else()
  message(STATUS "Interprocedural optimisation not supported: ${PARVELO_IPO_OUTPUT}")
endif()
