// gl_error_check - a test build of the game that reports every GL error, frame by frame.
#pragma once

// Turns the check on (the soak's build of the game only; the shipped game stays silent) and says so on stderr.
void checkGlErrorsEveryFrame();

// After a display pass, when the check is on: reads every pending glGetError, naming each on stderr.
void checkGlErrors();
