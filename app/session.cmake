# Recording and replay of sessions (--record, --replay): the line format has no GL and is a library of
# its own, so that tests and the fuzzer read it without a window; the rest belongs to the window code.
add_library(quendra_recording_format STATIC app/recording_format.cpp)
target_include_directories(quendra_recording_format PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

target_sources(quendra_gl PRIVATE app/session.cpp app/recording.cpp app/replay.cpp)
target_link_libraries(quendra_gl PUBLIC quendra_recording_format)
set_source_files_properties(app/recording.cpp PROPERTIES
  COMPILE_DEFINITIONS QUENDRA_VERSION="${PROJECT_VERSION}")
