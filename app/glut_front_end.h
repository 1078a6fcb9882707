// glut_front_end - the window's front-end: the loop's short list (loop/front_end) filled in with
// GLUT's calls, the window's pacing and the process's ending.
#pragma once

// Puts it in place; the window must be open for its calls to act.
void useGlutFrontEnd();
