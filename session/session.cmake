# Recording and replay of sessions (--record, --replay): the line format, the recorder and the player.
# A source and a tap of the loop's input records and clock readings, the session calls nothing of
# input/ (it takes only the record's type from there) and links no GL and no toolkit.
quendra_layer(session SOURCES session.cpp recording.cpp replay.cpp input_lines.cpp recording_format.cpp
  session_state.cpp
  USES game base READS input FORBIDS GL X11 LIBS quendra_version)
