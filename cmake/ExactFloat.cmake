# Every real operation must be one rounded 32-bit IEEE operation, in the written
# order, on every target: no fused multiply-add, no x87 extended precision,
# no value-changing optimisations.
add_compile_options(-ffp-contract=off -fno-fast-math)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|amd64")
  add_compile_options(-msse2 -mfpmath=sse -mno-fma)
endif()
