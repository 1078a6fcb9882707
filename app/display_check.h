// display_check - makes sure an X display can be opened before the toolkit tries.
#pragma once

// Opens the X display that glutInit would use (the one after "-display" among the arguments,
// else $DISPLAY) and keeps it open. When it cannot be opened, prints one line naming DISPLAY on
// standard error and ends the process with status 1, instead of the toolkit's own exit.
void requireDisplay(int argc, char** argv);

// Closes the check's connection once the toolkit has its own: were the check the server's only
// client, closing it earlier could reset the server just as the toolkit connects.
void releaseDisplay();
