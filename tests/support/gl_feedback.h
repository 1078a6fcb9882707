// gl_feedback - what a drawing step sends to GL, caught in feedback mode and compared in order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/geometry.h"

// One vertex as GL's feedback reports it (GL_3D_COLOR_TEXTURE), lighting switched off so the
// colour is the one the step gave.
struct FedVertex {
    double x, y, z;
    double colour[4];
    double s, t;
};

// A point, a line segment or a triangle: GL hands quads and polygons back cut into triangles.
struct FedPrimitive {
    enum Kind { point, line, triangle } kind;
    std::vector<FedVertex> vertices;
};

// Everything draw sends, in object coordinates of an identity modelview: an orthographic box
// of plus and minus halfSize on each axis maps window coordinates back to objects.
std::vector<FedPrimitive> captureObjects(const std::function<void()>& draw, double halfSize = 12);

// Everything draw sends through the matrices that are current: window x and y in pixels from
// the bottom left, z the window depth from 0 to 1.
std::vector<FedPrimitive> captureWindow(const std::function<void()>& draw);

// All vertices of all primitives, in the order sent.
std::vector<FedVertex> allVertices(const std::vector<FedPrimitive>& primitives);

// One begin/end pair as a drawing step should send it. Corners in the order given to GL;
// texture coordinates are compared only when the shape carries them.
struct Shape {
    enum Kind { quad, polygon, strip, line } kind;
    std::vector<Vec> corners;
    std::vector<std::pair<double, double>> texCoords;  // empty, or one (s, t) per corner
};

// Walks the captured primitives against the shapes in order: each quad must come back as two
// triangles and each polygon of n corners as n - 2 triangles that join into the same outline,
// in the same turning order (starting anywhere); a strip as its triangles, each over the right
// three corners; a line as itself. Returns an empty string when all match, else the first fault.
std::string compareShapes(const std::vector<FedPrimitive>& captured, const std::vector<Shape>& expected,
                          double tolerance = 2e-4);
