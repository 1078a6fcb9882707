# Tests of the rules area: the game rules without a window. They link the game's own rules objects
# with a settable clock and scripted draws in place of the game's clock and rand (game/frame_clock.h,
# game/random.h). Counts, scores and delays driven to the ends of their range are checked for
# overflow by UndefinedBehaviorSanitizer in the sanitizer build (tests/sanitize.cmake).
add_library(quendra_rules_scripted STATIC $<TARGET_OBJECTS:quendra_game_rules>
  support/fake_clock.cpp support/scripted_random.cpp)
target_include_directories(quendra_rules_scripted PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(quendra_rules_scripted PUBLIC quendra_base GTest::gtest)

foreach(name rules_orders_test rules_board_test rules_condiments_test rules_toppings_test
    rules_judging_test rules_belt_test rules_new_game_test)
  quendra_unit_test(${name} SOURCES ${name}.cpp LIBS quendra_rules_scripted quendra_test_support)
endforeach()

# The real draw, with glibc's rand wrapped so that chosen values can be fed to it.
quendra_unit_test(rules_random_test SOURCES rules_random_test.cpp LIBS quendra_game)
target_link_options(rules_random_test PRIVATE -Wl,--wrap=rand)
