// A triangle mesh: vertices in the owning node's local space, texture coordinates, triangles
// as index triples, normals and tangents. Plain data shared by mesh filters and colliders.
#pragma once

#include <string>
#include <vector>

#include "platform/graphics/Bounds.h"
#include "platform/math/Vector3.h"

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  bool operator==(const Vector4&) const = default;
};

class Mesh {
 public:
  std::string name;
  std::vector<Vector3> vertices;
  // One per vertex; (0, 0) is the bottom-left of the texture.
  std::vector<Vector2> uv;
  // Three vertex indices a triangle.
  std::vector<int> triangles;
  std::vector<Vector3> normals;
  std::vector<Vector4> tangents;
  // Local-space box around the vertices, as of the last RecalculateBounds.
  Bounds bounds;

  void Clear();
  void RecalculateBounds();
  // Each vertex gets the normalised sum of the (area-weighted) normals of its triangles.
  void RecalculateNormals();

  int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
  // The vertex indices of triangle `t`; false when one of them names no vertex.
  bool GetTriangle(int t, int& i0, int& i1, int& i2) const;
  // The texture coordinate of a vertex, (0, 0) when the mesh has none for it.
  Vector2 UvOf(int vertex) const;
};
