# Recording and replay of sessions (--record, --replay). The line format has no GL and is a library of
# its own, so that tests and the fuzzer read it without a window; the session is a source and a tap
# of the loop's input records and clock readings, and needs no GL or toolkit either.
add_library(quendra_recording_format STATIC session/recording_format.cpp)
target_include_directories(quendra_recording_format PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

add_library(quendra_session STATIC session/session.cpp session/recording.cpp session/replay.cpp session/input_lines.cpp)
target_link_libraries(quendra_session PUBLIC quendra_recording_format quendra_rules quendra_version)
