# Warnings on everywhere; the code is kept clean under them.
add_compile_options(-Wall -Wextra -Wpedantic)
