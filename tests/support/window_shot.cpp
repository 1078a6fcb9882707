// window_shot - xwd | xwdtopnm into a scratch file, read back as an image file.
#include "support/window_shot.h"

#include "support/captured_output.h"
#include "support/files.h"
#include "support/program_run.h"

bool takeShot(const GameProcess& game, Image& shot) {
    shot = Image{};
    const ScratchFolder folder("quendra-shot");
    if (!folder.made())
        return false;
    const std::string file = folder.file("shot.ppm");
    const ProgramRun run =
        runProgram(shellCommand("xwd -silent -id " + game.windowId + " | xwdtopnm 2>/dev/null >'" + file + "'"));
    if (run.status != 0)
        return false;
    stderrOf([&] { shot = readPpmImage(file); });  // a window gone mid-shot leaves a file the reader names
    return shot.ok && shot.channels == 3;
}
