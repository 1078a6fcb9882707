# The window's class, UTF-8 name and icon, set through Xlib on the window GLUT made. The icon's
# scaling has no GL and lives with the image reader, so the build's icon maker shares it.
target_sources(quendra_ppm PRIVATE assets/icon_image.cpp)
target_sources(quendra_app PRIVATE app/window_identity.cpp)
target_link_libraries(quendra_app PUBLIC OpenGL::GLX)
