// Drawing a mesh as one affine image of its main texture.
#include "platform/graphics/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Camera.h"
#include "platform/graphics/GraphicsFields.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/render/Rasterizer.h"

// Draws a textured mesh with a single image blit. Draw takes the mesh from the MeshFilter beside
// it and the texture from sharedMaterial, projects the first triangle through the camera, and fits
// a map from texture pixels to target pixels. UvRect then picks the part of the texture to send
// through that map.
GRILLORY_REGISTER(MeshRenderer, Behaviour) { type.Field("sharedMaterial", &MeshRenderer::sharedMaterial); }

namespace {
// The affine map taking (0, 0), (1, 0), (0, 1) to p0, p1, p2.
Affine2D Frame(Vector2 p0, Vector2 p1, Vector2 p2) {
  return {p1.x - p0.x, p1.y - p0.y, p2.x - p0.x, p2.y - p0.y, p0.x, p0.y};
}

// Zero means the frame's three points lie on one line, so the map cannot be inverted.
float Determinant(const Affine2D& m) { return m.a * m.d - m.b * m.c; }

// The texture's pixel rectangle (Image rows, top down) covering the mesh's texture coordinates.
PixelRect UvRect(const Mesh& mesh, int width, int height) {
  // The ranges start inverted so that the first coordinate within 0..1 sets both ends.
  float minU = 1, maxU = 0, minV = 1, maxV = 0;
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vector2 uv = mesh.UvOf(static_cast<int>(i));
    minU = std::min(minU, uv.x), maxU = std::max(maxU, uv.x);
    minV = std::min(minV, uv.y), maxV = std::max(maxV, uv.y);
  }
  auto column = [&](float u) { return std::clamp(u, 0.0f, 1.0f) * width; };
  // v counts up while rows count down: with height 256, v from 0.25 to 0.75 covers rows 64 to 192.
  auto row = [&](float v) { return (1 - std::clamp(v, 0.0f, 1.0f)) * height; };
  // Rounding outwards keeps texture pixels that are only partly covered.
  const int left = static_cast<int>(std::floor(column(minU))), right = static_cast<int>(std::ceil(column(maxU)));
  const int top = static_cast<int>(std::floor(row(maxV))), bottom = static_cast<int>(std::ceil(row(minV)));
  return {left, top, right - left, bottom - top};
}
}  // namespace

Material& MeshRenderer::material() {
  if (!ownsMaterial) {
    sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
    ownsMaterial = true;
  }
  return *sharedMaterial;
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> own) {
  sharedMaterial = std::move(own);
  // Marked as owned, so material() returns this very object instead of copying it.
  ownsMaterial = true;
}

void MeshRenderer::Draw(Rasterizer& raster, const Camera& camera) const {
  const MeshFilter* filter = node().GetComponent<MeshFilter>();
  const std::shared_ptr<Texture2D> texture = sharedMaterial ? sharedMaterial->mainTexture() : nullptr;
  if (!filter || !filter->sharedMesh || !texture || texture->width() == 0 || texture->height() == 0) return;
  const Mesh& mesh = *filter->sharedMesh;
  int index[3];
  if (!mesh.GetTriangle(0, index[0], index[1], index[2])) return;

  Vector2 onTexture[3], onTarget[3];
  const float targetHeight = static_cast<float>(raster.Target().Height());
  for (int k = 0; k < 3; ++k) {
    const Vector3 screen = camera.WorldToScreenPoint(TransformPoint(node(), mesh.vertices[index[k]]));
    if (screen.z < camera.nearClipPlane || screen.z > camera.farClipPlane) return;
    // Screen points count y from the bottom, target rows from the top.
    onTarget[k] = {screen.x, targetHeight - screen.y};
    const Vector2 uv = mesh.UvOf(index[k]);
    onTexture[k] = {uv.x * texture->width(), (1 - uv.y) * texture->height()};
  }
  const Affine2D fromTexture = Frame(onTexture[0], onTexture[1], onTexture[2]);
  // Corners sharing a texture point or line fix no map; Inverse() would give all zeros for a zero
  // determinant.
  if (std::fabs(Determinant(fromTexture)) < 1e-9f) return;
  // Read right to left: texture pixel to triangle coordinates, then to target pixel.
  const Affine2D textureToTarget = Frame(onTarget[0], onTarget[1], onTarget[2]) * fromTexture.Inverse();

  const PixelRect part = UvRect(mesh, texture->width(), texture->height());
  const Filter filtering = texture->filterMode == FilterMode::Point ? Filter::Nearest : Filter::Bilinear;
  // The translation applies first, so (0, 0) lands where the part's top-left texture pixel
  // belongs.
  raster.DrawImage(texture->Drawable(), part,
                   textureToTarget * Affine2D::Translation(static_cast<float>(part.x), static_cast<float>(part.y)),
                   Rasterizer::White, filtering);
}
