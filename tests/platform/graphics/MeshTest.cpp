// Mesh normals: each vertex gets the normalised, area-weighted sum of its triangles' normals;
// a vertex in no triangle, and a triangle naming a missing vertex, add nothing.
#include "platform/graphics/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

TEST(Mesh, RecalculateNormalsWeighsEachVertexsTrianglesByArea) {
  Mesh mesh;
  // A unit square floor in the xy plane wound counter-clockwise, and a wall on its edge x = 1
  // facing -x (triangles 1-4-5 and 1-5-2, areas 0.25 and 0.5); vertex 6 is in no triangle and
  // the last triangle names a vertex that does not exist.
  mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1, 0, 1}, {1, 0.5f, 1}, {5, 5, 5}};
  mesh.triangles = {0, 1, 2, 0, 2, 3, 1, 4, 5, 1, 5, 2, 0, 1, 9};
  mesh.RecalculateNormals();

  ASSERT_EQ(mesh.normals.size(), mesh.vertices.size());
  ExpectNear(mesh.normals[0], {0, 0, 1}, "only on the floor");
  ExpectNear(mesh.normals[3], {0, 0, 1}, "only on the floor");
  ExpectNear(mesh.normals[4], {-1, 0, 0}, "only on the wall");
  // Vertex 1: one floor triangle (area 0.5) and both wall triangles (0.25 + 0.5).
  const float length = std::sqrt(1.5f * 1.5f + 1.0f);
  ExpectNear(mesh.normals[1], {-1.5f / length, 0, 1 / length}, "floor and wall by area");
  ExpectNear(mesh.normals[6], {0, 0, 0}, "in no triangle");
}

}  // namespace
