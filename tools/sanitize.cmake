# A test build with AddressSanitizer and UndefinedBehaviorSanitizer in every target:
#   cmake -S . -B build-sanitize -DQUENDRA_SANITIZE=ON
# Any undefined behaviour stops the program (no recovery), like a memory error does.
# tools/run-tests.sh runs the unit and window tests there, with the driver's own leaks
# suppressed by tests/sanitizer-suppressions.txt.
option(QUENDRA_SANITIZE "Build everything with -fsanitize=address,undefined,float-cast-overflow" OFF)
if(QUENDRA_SANITIZE)
  set(quendra_sanitize_flags -fsanitize=address,undefined,float-cast-overflow
    -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${quendra_sanitize_flags})
  add_link_options(${quendra_sanitize_flags})
endif()
