# Build flags as Debian's packaging gives them, on by default.
#
# Hardening: a stack protector, the C library's checked calls (_FORTIFY_SOURCE, which needs an
# optimised build), a relocation table made read-only and bound at start (RELRO, BIND_NOW), and a
# position-independent program. Reproducibility: no build or source folder in the objects, so two
# builds from different folders give the same program.
#
# Ours go in front of CMAKE_CXX_FLAGS and the linker flags, which start from the packager's
# CXXFLAGS and LDFLAGS: on the command line theirs come later, so theirs win.

# A position-independent program through flags rather than CMake's own switch, whose -pie would
# come after the packager's -no-pie. Libraries of the game's own build add -fPIC after these.
set(quendra_compile_flags -fPIE -fstack-protector-strong)
# Checked calls want the optimiser; the sanitizers check the same calls themselves.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$" AND NOT QUENDRA_SANITIZE)
  list(APPEND quendra_compile_flags -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
endif()
# The source folder first, then the build folder, which may lie inside it.
list(APPEND quendra_compile_flags -ffile-prefix-map=${CMAKE_SOURCE_DIR}=.
  -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
set(quendra_link_flags -Wl,-z,relro -Wl,-z,now)

list(JOIN quendra_compile_flags " " quendra_compile_flags)
list(JOIN quendra_link_flags " " quendra_link_flags)
string(STRIP "${quendra_compile_flags} ${CMAKE_CXX_FLAGS}" CMAKE_CXX_FLAGS)
foreach(kind EXE SHARED MODULE)
  string(STRIP "${quendra_link_flags} ${CMAKE_${kind}_LINKER_FLAGS}" CMAKE_${kind}_LINKER_FLAGS)
endforeach()
string(PREPEND CMAKE_EXE_LINKER_FLAGS "-pie ")
