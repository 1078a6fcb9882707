# Recording and replay of sessions (--record, --replay): the line format, the recorder and the player.
quendra_layer(session SOURCES session.cpp recording.cpp replay.cpp input_lines.cpp recording_format.cpp
  numbers.cpp
  USES input game LIBS quendra_version)
