# Tests of the rules area: the game rules without a window, with a settable clock and scripted draws.
add_library(quendra_rules_scripted STATIC ${QUENDRA_RULES_SOURCES}
  support/fake_clock.cpp support/scripted_random.cpp)
target_include_directories(quendra_rules_scripted PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(quendra_rules_scripted PUBLIC quendra_state GTest::gtest)

# The same, built with UndefinedBehaviorSanitizer (float-to-int conversions included), for the tests
# that drive counts, scores and delays to the ends of their range: an overflow fails them.
add_library(quendra_rules_checked STATIC ${QUENDRA_RULES_SOURCES}
  support/fake_clock.cpp support/scripted_random.cpp)
target_include_directories(quendra_rules_checked PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(quendra_rules_checked PUBLIC quendra_state GTest::gtest)
target_compile_options(quendra_rules_checked PUBLIC -fsanitize=undefined,float-cast-overflow -fno-sanitize-recover=all)
target_link_options(quendra_rules_checked PUBLIC -fsanitize=undefined)

foreach(name rules_orders_test rules_board_test rules_condiments_test rules_toppings_test)
  quendra_unit_test(${name} SOURCES ${name}.cpp LIBS quendra_rules_scripted quendra_test_support)
endforeach()
foreach(name rules_judging_test rules_belt_test rules_new_game_test)
  quendra_unit_test(${name} SOURCES ${name}.cpp LIBS quendra_rules_checked quendra_test_support)
endforeach()

# The real draw, with glibc's rand wrapped so that chosen values can be fed to it.
quendra_unit_test(rules_random_test SOURCES rules_random_test.cpp LIBS quendra_rules)
target_link_options(rules_random_test PRIVATE -Wl,--wrap=rand)
