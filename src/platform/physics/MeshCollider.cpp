// Ray-triangle tests (Moller-Trumbore) over the mesh in world space.
#include "platform/physics/MeshCollider.h"

#include <cmath>

#include "platform/graphics/Geometry.h"
#include "platform/graphics/GraphicsFields.h"
#include "platform/graphics/MeshFilter.h"

// Raycast and WorldBounds ask CurrentMesh for the mesh and move its vertices into world space on
// every call, so node movement and a swapped mesh take effect at once. A raycast visits every
// triangle, with no spatial index, and its cost grows with the triangle count. IntersectTriangle
// supplies the distance and the weights from which Raycast builds the hit.
GRILLORY_REGISTER(MeshCollider, Collider) { type.Field("sharedMesh", &MeshCollider::sharedMesh); }

namespace {
struct TriangleHit {
  float distance;
  float b1, b2;  // barycentric weights of the second and third vertex
};

// A ray from (0.25, 0.25, -1) along +z against (0,0,0), (1,0,0), (0,1,0) has det -1 and yields b1
// = 0.25, b2 = 0.25 and distance 1. The sign of det is not tested, which is what lets rays hit
// both sides.
bool IntersectTriangle(const Ray& ray, Vector3 p0, Vector3 p1, Vector3 p2, TriangleHit& out) {
  constexpr float Epsilon = 1e-7f;
  const Vector3 edge1 = p1 - p0, edge2 = p2 - p0;
  const Vector3 h = Cross(ray.direction, edge2);
  const float det = Dot(edge1, h);
  if (std::fabs(det) < Epsilon) return false;  // parallel to the triangle's plane
  const float inverse = 1 / det;
  const Vector3 s = ray.origin - p0;
  const float b1 = Dot(s, h) * inverse;
  if (b1 < 0 || b1 > 1) return false;
  const Vector3 q = Cross(s, edge1);
  const float b2 = Dot(ray.direction, q) * inverse;
  if (b2 < 0 || b1 + b2 > 1) return false;
  const float distance = Dot(edge2, q) * inverse;
  if (distance < 0) return false;
  out = {distance, b1, b2};
  return true;
}
}  // namespace

// The returned pointer is borrowed from the shared mesh, so use it only within the query.
const Mesh* MeshCollider::CurrentMesh() const {
  if (sharedMesh) return sharedMesh.get();
  const MeshFilter* filter = node().GetComponent<MeshFilter>();
  return filter ? filter->sharedMesh.get() : nullptr;
}

bool MeshCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
  const Mesh* mesh = CurrentMesh();
  if (!mesh) return false;
  bool found = false;
  for (int t = 0; t < mesh->TriangleCount(); ++t) {
    int i0, i1, i2;
    if (!mesh->GetTriangle(t, i0, i1, i2)) continue;
    const Vector3 p0 = TransformPoint(node(), mesh->vertices[i0]);
    const Vector3 p1 = TransformPoint(node(), mesh->vertices[i1]);
    const Vector3 p2 = TransformPoint(node(), mesh->vertices[i2]);
    TriangleHit candidate;
    if (!IntersectTriangle(ray, p0, p1, p2, candidate) || candidate.distance > maxDistance) continue;
    // On equal distances the lower triangle index stays.
    if (found && candidate.distance >= hit.distance) continue;
    found = true;
    const float b0 = 1 - candidate.b1 - candidate.b2;
    const Vector3 normal = Normalized(Cross(p1 - p0, p2 - p0));
    hit.point = ray.GetPoint(candidate.distance);
    // The cross product's direction depends on the vertex order; a normal pointing along the ray
    // is turned round so that it faces the origin.
    hit.normal = Dot(normal, ray.direction) > 0 ? normal * -1 : normal;
    hit.distance = candidate.distance;
    hit.collider = this;
    hit.textureCoord = mesh->UvOf(i0) * b0 + mesh->UvOf(i1) * candidate.b1 + mesh->UvOf(i2) * candidate.b2;
    hit.triangleIndex = t;
  }
  return found;
}

Bounds MeshCollider::WorldBounds() const {
  const Mesh* mesh = CurrentMesh();
  // There is no first vertex to start the box from here.
  if (!mesh || mesh->vertices.empty()) return Bounds::Around(node().position());
  Bounds box = Bounds::Around(TransformPoint(node(), mesh->vertices.front()));
  for (const Vector3& v : mesh->vertices) box.Encapsulate(TransformPoint(node(), v));
  return box;
}
