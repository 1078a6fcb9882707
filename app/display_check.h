// display_check - makes sure an X display can be opened before the toolkit tries.
#pragma once

// Opens and closes the X display that glutInit would use (the one after "-display" among the
// arguments, else $DISPLAY). When it cannot be opened, prints one line naming DISPLAY on
// standard error and ends the process with status 1, instead of the toolkit's own exit.
void requireDisplay(int argc, char** argv);
