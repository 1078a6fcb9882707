# In the sanitizer build (QUENDRA_SANITIZE), the unit and window tests carry the label
# "sanitized" in place of their own (one label a test, there too), the sanitizers' run-time
# options and a target that builds just them:
#   cmake --build build-sanitize --target quendra_sanitized_tests
#   ctest --test-dir build-sanitize -L sanitized
# The game-process tests (label game), the soak and the package tests are left out: they run
# the separate game program, for up to two minutes each, through code that the window tests
# already run in-process; the fuzzer (label fuzz) has sanitizers of its own.
if(NOT QUENDRA_SANITIZE)
  return()
endif()

set(QUENDRA_SANITIZER_SUPPRESSIONS ${CMAKE_CURRENT_SOURCE_DIR}/sanitizer-suppressions.txt)

function(quendra_select_sanitized_tests)
  get_property(all_tests DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} PROPERTY TESTS)
  set(selected_targets "")
  foreach(test IN LISTS all_tests)
    get_test_property(${test} LABELS labels)
    if("unit" IN_LIST labels OR "window" IN_LIST labels)
      set_property(TEST ${test} PROPERTY LABELS sanitized)
      set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
        "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
        "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
        "LSAN_OPTIONS=suppressions=${QUENDRA_SANITIZER_SUPPRESSIONS}:print_suppressions=0")
      if(TARGET ${test})
        list(APPEND selected_targets ${test})
      endif()
    endif()
  endforeach()
  add_custom_target(quendra_sanitized_tests DEPENDS ${selected_targets} quendra_textures)
endfunction()

# At the end of this folder, so that tests added after this file is read are seen too.
cmake_language(DEFER CALL quendra_select_sanitized_tests)
