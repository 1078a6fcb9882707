// texture_files - the file name of every texture. The build reads the names from this file too.
#include "assets/texture_files.h"

const char* const textureFiles[textureCount] = {
    "text-0.ppm", "text-1.ppm", "text-2.ppm", "text-3.ppm", "text-4.ppm", "text-5.ppm", "text-6.ppm",
    "text-7.ppm", "text-8.ppm", "text-9.ppm", "text-space.ppm",
    "text-A.ppm", "text-B.ppm", "text-C.ppm", "text-D.ppm", "text-E.ppm", "text-F.ppm", "text-G.ppm",
    "text-H.ppm", "text-I.ppm", "text-J.ppm", "text-K.ppm", "text-L.ppm", "text-M.ppm", "text-N.ppm",
    "text-O.ppm", "text-P.ppm", "text-Q.ppm", "text-R.ppm", "text-S.ppm", "text-T.ppm", "text-U.ppm",
    "text-V.ppm", "text-W.ppm", "text-X.ppm", "text-Y.ppm", "text-Z.ppm",
    "check.ppm", "lettuce.ppm", "pickles.ppm", "mayo.ppm", "mustard.ppm", "ketchup.ppm", "bun.ppm",
    "belt.ppm", "metal.ppm", "floor.ppm",
};
