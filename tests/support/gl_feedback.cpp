// gl_feedback - GL feedback mode, parsed, and joined back into the shapes that were sent.
#include "support/gl_feedback.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

const int vertexWords = 11;  // GL_3D_COLOR_TEXTURE in RGBA mode: x y z, r g b a, s t r q

// Reads words 0 to 8 of the vertex; r and q, the last two, are dropped.
FedVertex decode(const float* words) {
    FedVertex v;
    v.x = words[0];
    v.y = words[1];
    v.z = words[2];
    for (int i = 0; i < 4; ++i)
        v.colour[i] = words[3 + i];
    v.s = words[7];
    v.t = words[8];
    return v;
}

std::vector<FedPrimitive> parse(const std::vector<float>& buffer, int count) {
    std::vector<FedPrimitive> primitives;
    int i = 0;
    while (i < count) {
        const int token = static_cast<int>(buffer[i++]);
        // A pass-through marker carries one value, which is skipped; it yields no primitive.
        if (token == GL_PASS_THROUGH_TOKEN) {
            ++i;
            continue;
        }
        // Any token not matched below is taken as one vertex and kept as a point.
        int vertices = 1;
        FedPrimitive::Kind kind = FedPrimitive::point;
        if (token == GL_POLYGON_TOKEN) {
            vertices = static_cast<int>(buffer[i++]);
            kind = FedPrimitive::triangle;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            vertices = 2;
            kind = FedPrimitive::line;
        }
        FedPrimitive primitive{kind, {}};
        for (int k = 0; k < vertices; ++k, i += vertexWords)
            primitive.vertices.push_back(decode(&buffer[i]));
        primitives.push_back(primitive);
    }
    return primitives;
}

// Lighting off so that the colours come back as given; the caller's matrices are in place.
std::vector<FedPrimitive> feedback(const std::function<void()>& draw) {
    // Room for 1048576 floats, about 29900 triangles of 35 floats each.
    std::vector<float> buffer(1 << 20);
    glPushAttrib(GL_ENABLE_BIT);
        glDisable(GL_LIGHTING);
        // GL wants the buffer set before feedback mode is entered.
        glFeedbackBuffer(static_cast<int>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
        glRenderMode(GL_FEEDBACK);
        draw();
        // Going back to render mode ends the capture and returns how many floats were written, or
        // a negative number when the buffer was too small. An overflow therefore gives an empty
        // list, not a partial one.
        const int count = glRenderMode(GL_RENDER);
    glPopAttrib();
    if (count < 0)
        return {};
    return parse(buffer, count);
}

// Each axis is tested by itself and the limit is exclusive, so a tolerance of 0 matches nothing.
bool near(const FedVertex& v, const Vec& c, double tolerance) {
    return std::fabs(v.x - c.x) < tolerance && std::fabs(v.y - c.y) < tolerance && std::fabs(v.z - c.z) < tolerance;
}

std::string describe(const FedVertex& v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << " | s " << v.s << ", t " << v.t << ")";
    return out.str();
}

std::string describe(const Shape& shape) {
    std::ostringstream out;
    // Indexed by shape.kind, so the names must keep the order of that enum.
    const char* kinds[] = {"quad", "polygon", "strip", "line"};
    out << kinds[shape.kind];
    for (const Vec& c : shape.corners)
        out << " (" << c.x << ", " << c.y << ", " << c.z << ")";
    return out.str();
}

// Index of the expected corner that a vertex is, or -1.
int cornerOf(const FedVertex& v, const Shape& shape, double tolerance) {
    // The first match wins: of two expected corners closer together than the tolerance, the later
    // may never be returned.
    for (size_t i = 0; i < shape.corners.size(); ++i)
        if (near(v, shape.corners[i], tolerance))
            return static_cast<int>(i);
    return -1;
}

// Joins triangles into one outline: each shares an edge with the outline so far, run the other
// way as neighbours of one winding do, and its third corner goes in between.
bool joinTriangles(const std::vector<std::vector<int>>& triangles, std::vector<int>& outline) {
    // For triangles 0 1 2 and 0 2 3, the second's edge 0-2 runs against the outline's closing edge
    // 2-0, so 3 goes in after 2 and gives 0 1 2 3. Needs at least one triangle, and each must
    // touch those before it. On failure the outline keeps what was joined so far, which
    // compareShapes prints.
    outline = triangles[0];
    for (size_t k = 1; k < triangles.size(); ++k) {
        const std::vector<int>& tri = triangles[k];
        bool joined = false;
        for (int e = 0; e < 3 && !joined; ++e) {
            const int a = tri[e], b = tri[(e + 1) % 3], extra = tri[(e + 2) % 3];
            for (size_t j = 0; j < outline.size() && !joined; ++j)
                if (outline[j] == b && outline[(j + 1) % outline.size()] == a) {
                    outline.insert(outline.begin() + static_cast<long>(j) + 1, extra);
                    joined = true;
                }
        }
        if (!joined)
            return false;
    }
    return true;
}

// The outline may start at any corner but must run in the expected direction: for four corners 2 3
// 0 1 passes and 0 3 2 1 does not.
bool sameCycle(const std::vector<int>& outline, size_t n) {
    if (outline.size() != n)
        return false;
    for (size_t j = 0; j < n; ++j)
        if (static_cast<size_t>(outline[j]) != (outline[0] + j) % n)
            return false;
    return true;
}

}  // namespace

// Draws under an orthographic cube with an identity modelview, then undoes the viewport mapping to
// return object coordinates. Anything beyond halfSize on an axis is clipped. The draw callback
// must leave the modelview stack current and balanced, since the pop that follows acts on
// whichever stack is current.
std::vector<FedPrimitive> captureObjects(const std::function<void()>& draw, double halfSize) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
        glLoadIdentity();
        glOrtho(-halfSize, halfSize, -halfSize, halfSize, -halfSize, halfSize);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
            glLoadIdentity();
            std::vector<FedPrimitive> primitives = feedback(draw);
        glPopMatrix();
        // The projection stack must be current again before its pop; afterwards the mode is left
        // at modelview, whatever it was before the call.
        glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    for (FedPrimitive& p : primitives)
        for (FedVertex& v : p.vertices) {
            // In a viewport 800 wide starting at 0, with halfSize 2, window x 600 becomes 600 * 4
            // / 800 - 2 = 1.
            v.x = (v.x - viewport[0]) * 2 * halfSize / viewport[2] - halfSize;
            v.y = (v.y - viewport[1]) * 2 * halfSize / viewport[3] - halfSize;
            // Depth 0 is the near plane, which this glOrtho puts at z = +halfSize, hence the
            // reversed sign. This relies on the default depth range of 0 to 1.
            v.z = halfSize * (1 - 2 * v.z);
        }
    return primitives;
}

// Uses the caller's matrices and leaves the results in window coordinates, with z as depth.
std::vector<FedPrimitive> captureWindow(const std::function<void()>& draw) {
    return feedback(draw);
}

// Corners shared between primitives appear once for each primitive.
std::vector<FedVertex> allVertices(const std::vector<FedPrimitive>& primitives) {
    std::vector<FedVertex> vertices;
    for (const FedPrimitive& p : primitives)
        vertices.insert(vertices.end(), p.vertices.begin(), p.vertices.end());
    return vertices;
}

// Matches primitives to shapes strictly in drawing order and returns the first mismatch as text,
// or an empty string when everything fits.
std::string compareShapes(const std::vector<FedPrimitive>& captured, const std::vector<Shape>& expected,
                          double tolerance) {
    size_t next = 0;
    for (size_t k = 0; k < expected.size(); ++k) {
        const Shape& shape = expected[k];
        const size_t n = shape.corners.size();
        // A quad or polygon of n corners, like a strip, arrives as n - 2 triangles: 2 for a quad.
        // Shapes other than lines need at least three corners, as the subtraction is unsigned.
        const size_t pieces = shape.kind == Shape::line ? 1 : n - 2;
        const std::string where = "shape " + std::to_string(k) + ", " + describe(shape) + ": ";
        if (next + pieces > captured.size())
            return where + "only " + std::to_string(captured.size() - next) + " primitives left";
        std::vector<std::vector<int>> pieceCorners;
        for (size_t p = 0; p < pieces; ++p) {
            const FedPrimitive& got = captured[next + p];
            const FedPrimitive::Kind kind = shape.kind == Shape::line ? FedPrimitive::line : FedPrimitive::triangle;
            if (got.kind != kind)
                return where + "primitive " + std::to_string(next + p) + " is of another kind";
            std::vector<int> corners;
            for (const FedVertex& v : got.vertices) {
                const int c = cornerOf(v, shape, tolerance);
                if (c < 0)
                    return where + "primitive " + std::to_string(next + p) + " has the stray vertex " + describe(v);
                // Texture coordinates run parallel to the corners and have their own fixed
                // tolerance; a shape without them skips the check.
                if (!shape.texCoords.empty() && (std::fabs(v.s - shape.texCoords[c].first) > 1e-4 ||
                                                 std::fabs(v.t - shape.texCoords[c].second) > 1e-4))
                    return where + "corner " + std::to_string(c) + " has the texture coordinates of " + describe(v);
                corners.push_back(c);
            }
            pieceCorners.push_back(corners);
        }
        next += pieces;
        if (shape.kind == Shape::line) {
            if (pieceCorners[0] != std::vector<int>{0, 1})
                return where + "the segment runs the other way";
        } else if (shape.kind == Shape::strip) {
            for (size_t p = 0; p < pieces; ++p) {
                // Triangles in a strip alternate their corner order, so only the set of corners is
                // compared: triangle 1 must cover 1, 2 and 3 in any order.
                std::vector<int> sorted = pieceCorners[p];
                std::sort(sorted.begin(), sorted.end());
                const std::vector<int> wanted = {int(p), int(p) + 1, int(p) + 2};
                if (sorted != wanted)
                    return where + "strip triangle " + std::to_string(p) + " is over other corners";
            }
        } else {
            // Comparing the joined outline accepts either diagonal of a quad: 0 1 2 with 0 2 3,
            // and 0 1 3 with 1 2 3, both give 0 1 2 3.
            std::vector<int> outline;
            if (!joinTriangles(pieceCorners, outline) || !sameCycle(outline, n)) {
                std::string got;
                for (int c : outline)
                    got += " " + std::to_string(c);
                return where + "its triangles join into the outline" + got + ", not the corners in their order";
            }
        }
    }
    // Every shape has matched by now, so whatever remains was drawn in excess.
    if (next != captured.size())
        return std::to_string(captured.size() - next) + " primitives more than expected, the first with " +
               describe(captured[next].vertices[0]);
    return "";
}
