# Every real operation must be one rounded 32-bit IEEE operation, in the written
# order, on every target: no fused multiply-add, no x87 extended precision,
# no value-changing optimisations. With link-time optimisation the code is
# generated when linking, so the same flags are link options too.
set(PARVELO_EXACT_FLOAT_FLAGS -ffp-contract=off -fno-fast-math)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|amd64")
  list(APPEND PARVELO_EXACT_FLOAT_FLAGS -msse2 -mfpmath=sse -mno-fma)
endif()
add_compile_options(${PARVELO_EXACT_FLOAT_FLAGS})
add_link_options(${PARVELO_EXACT_FLOAT_FLAGS})
