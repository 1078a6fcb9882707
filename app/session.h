// session - the opt-in command-line options that record a session or play one back.
#pragma once

// Reads --record FILE, --replay FILE, --replay-speed X and --replay-hold and takes them out of the
// argument vector. Without them the game plays as usual. A bad option or an unreadable or bad file
// gets one line on standard error and exit status 2.
void startSession(int* argc, char** argv);

// The seed for srand: the live one (written down when recording), or the recorded one in a replay.
unsigned int sessionSeed(unsigned int liveSeed);

// Called once the game's handlers are registered: puts the recording or replaying wrappers in their place.
void registerSessionHandlers();
