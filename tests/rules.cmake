# Tests of the rules area: the game rules without a window, with a settable clock and scripted draws.
add_library(quendra_rules_fakes STATIC support/fake_clock.cpp support/scripted_random.cpp)
target_include_directories(quendra_rules_fakes PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(quendra_rules_fakes PUBLIC GTest::gtest)

quendra_unit_test(rules_orders_test SOURCES rules_orders_test.cpp LIBS quendra_rules quendra_rules_fakes)
quendra_unit_test(rules_board_test SOURCES rules_board_test.cpp LIBS quendra_rules quendra_rules_fakes quendra_test_support)
quendra_unit_test(rules_judging_test SOURCES rules_judging_test.cpp LIBS quendra_rules quendra_rules_fakes quendra_test_support)
quendra_unit_test(rules_belt_test SOURCES rules_belt_test.cpp LIBS quendra_rules quendra_rules_fakes)
quendra_unit_test(rules_condiments_test SOURCES rules_condiments_test.cpp LIBS quendra_rules quendra_rules_fakes)
quendra_unit_test(rules_new_game_test SOURCES rules_new_game_test.cpp LIBS quendra_rules quendra_rules_fakes quendra_test_support)

# The real draw, with glibc's rand wrapped so that chosen values can be fed to it.
quendra_unit_test(rules_random_test SOURCES rules_random_test.cpp LIBS quendra_random)
target_link_options(rules_random_test PRIVATE -Wl,--wrap=rand)
