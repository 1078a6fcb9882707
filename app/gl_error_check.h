// gl_error_check - a test build of the game that reports every GL error, frame by frame.
#pragma once

// Replaces the display handler with one that runs handleDisplay and then reads every
// pending glGetError, naming each on standard error. Only a test build calls it, for the
// live game: a replay's own display handler (--replay) would be replaced too.
void checkGlErrorsEveryFrame();
