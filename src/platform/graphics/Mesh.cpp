// Mesh bounds, normals and checked triangle access.
#include "platform/graphics/Mesh.h"

#include "platform/graphics/Geometry.h"

// Derives bounds and normals from the vertex and index lists on request. Nothing here tracks
// edits, so callers recalculate after changing vertices or triangles.
void Mesh::Clear() {
  vertices.clear();
  uv.clear();
  triangles.clear();
  normals.clear();
  tangents.clear();
  bounds = {};
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds = {};
    return;
  }
  bounds = Bounds::Around(vertices.front());
  for (const Vector3& v : vertices) bounds.Encapsulate(v);
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3{});
  for (int t = 0; t < TriangleCount(); ++t) {
    int i0, i1, i2;
    // A triangle with a bad index is skipped, and the rest still count.
    if (!GetTriangle(t, i0, i1, i2)) continue;
    // The cross product is twice the triangle's area long, which gives the weighting. Corners
    // (0,0,0), (1,0,0), (0,1,0) give (0,0,1); reversed winding flips the sign.
    const Vector3 face = Cross(vertices[i1] - vertices[i0], vertices[i2] - vertices[i0]);
    for (int i : {i0, i1, i2}) normals[i] = normals[i] + face;
  }
  for (Vector3& n : normals) n = Normalized(n);
}

bool Mesh::GetTriangle(int t, int& i0, int& i1, int& i2) const {
  if (t < 0 || t >= TriangleCount()) return false;
  i0 = triangles[3 * t];
  i1 = triangles[3 * t + 1];
  i2 = triangles[3 * t + 2];
  const int count = static_cast<int>(vertices.size());
  return i0 >= 0 && i1 >= 0 && i2 >= 0 && i0 < count && i1 < count && i2 < count;
}

Vector2 Mesh::UvOf(int vertex) const {
  return vertex >= 0 && vertex < static_cast<int>(uv.size()) ? uv[vertex] : Vector2{};
}
