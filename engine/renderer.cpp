#include "engine/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>

#include "engine/camera.h"
#include "engine/debug_log.h"
#include "engine/font.h"
#include "engine/mesh_renderer.h"
#include "engine/particles.h"
#include "engine/png_file.h"
#include "engine/sprite_renderer.h"
#include "engine/text_fit.h"
#include "engine/ui_canvas.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"

namespace engine {

namespace {

// A material slot past the last sub-mesh draws the same triangles again as a layer over
// them. Each layer is pulled towards the camera by this share of its distance (or, seen
// through an orthographic camera, by this much depth): enough to win over the layer
// below, far too little to poke through anything in front.
constexpr float kLayerPull = 1e-5f;
constexpr float kOrthographicLayerPull = 1e-6f;
constexpr float kAlignedTolerance = 1e-3f;  // pixels
constexpr int kDotSize = 16;

// A round particle with a soft rim; its clear corners are cut out of the depth test.
std::shared_ptr<Texture> MakeDot() {
  auto dot = Texture::Create(kDotSize, kDotSize, "ParticleDot");
  const float centre = kDotSize * 0.5f;
  for (int y = 0; y < kDotSize; ++y) {
    for (int x = 0; x < kDotSize; ++x) {
      const float distance = glm::length(Vec2{x + 0.5f - centre, y + 0.5f - centre}) / centre;
      const float alpha = std::clamp((1.0f - distance) * 4.0f, 0.0f, 1.0f);
      dot->SetPixel(x, y, Color::White.WithAlpha(alpha));
    }
  }
  return dot;
}

// All eight corners of the bounds on the outer side of one clip plane: nothing shows.
bool OutsideView(const Mat4& toClip, const Bounds& bounds) {
  std::array<Vec4, 8> corners;
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner{(i & 1) ? bounds.max.x : bounds.min.x, (i & 2) ? bounds.max.y : bounds.min.y,
                      (i & 4) ? bounds.max.z : bounds.min.z};
    corners[static_cast<size_t>(i)] = toClip * Vec4(corner, 1.0f);
  }
  const auto all = [&](auto outside) { return std::all_of(corners.begin(), corners.end(), outside); };
  return all([](const Vec4& c) { return c.x > c.w; }) || all([](const Vec4& c) { return c.x < -c.w; }) ||
         all([](const Vec4& c) { return c.y > c.w; }) || all([](const Vec4& c) { return c.y < -c.w; }) ||
         all([](const Vec4& c) { return c.z > c.w; }) || all([](const Vec4& c) { return c.z < 0.0f; });
}

// How far the farthest corner of the bounds lies ahead of the camera, as clip-space w
// (or depth, seen orthographically).
float FarthestAhead(const Mat4& toClip, const Bounds& bounds, bool perspective) {
  float farthest = -std::numeric_limits<float>::infinity();
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner{(i & 1) ? bounds.max.x : bounds.min.x, (i & 2) ? bounds.max.y : bounds.min.y,
                      (i & 4) ? bounds.max.z : bounds.min.z};
    const Vec4 clip = toClip * Vec4(corner, 1.0f);
    farthest = std::max(farthest, perspective ? clip.w : clip.z);
  }
  return farthest;
}

Bounds BoundsOf(const std::vector<Vec3>& positions) {
  Bounds bounds{positions.front(), positions.front()};
  for (const Vec3& p : positions) {
    bounds.min = glm::min(bounds.min, p);
    bounds.max = glm::max(bounds.max, p);
  }
  return bounds;
}

// Screen rectangles have their origin at the bottom left; the frame's rows run downwards.
RasterRect ToRaster(const ScreenRect& rect, int frameHeight) {
  return {rect.x, static_cast<float>(frameHeight) - rect.y - rect.height, rect.width, rect.height};
}

// Ray from the centre of the rectangle at `angle` (clockwise from straight up) to its rim.
Vec2 RimPoint(const RasterRect& rect, float angle) {
  const Vec2 half{rect.width * 0.5f, rect.height * 0.5f};
  const Vec2 heading{std::sin(angle), -std::cos(angle)};
  float reach = std::numeric_limits<float>::infinity();
  if (std::fabs(heading.x) > 1e-6f) reach = std::min(reach, half.x / std::fabs(heading.x));
  if (std::fabs(heading.y) > 1e-6f) reach = std::min(reach, half.y / std::fabs(heading.y));
  return Vec2{rect.x, rect.y} + half + heading * reach;
}

// A radial fill: a fan from the centre, sweeping clockwise from the top.
void DrawRadialFill(CanvasRaster& raster, const Texture& texture, const RasterRect& rect, const SpriteQuad& quad,
                    float amount, const Color& color) {
  const float turn = 2.0f * std::numbers::pi_v<float>;
  const float end = amount * turn;
  const float corner = std::atan2(rect.width, rect.height);
  std::vector<float> angles{0.0f};
  for (float a : {corner, turn * 0.5f - corner, turn * 0.5f + corner, turn - corner})
    if (a < end) angles.push_back(a);
  angles.push_back(end);
  const auto vertex = [&](Vec2 p) {
    const Vec2 along{(p.x - rect.x) / rect.width, (p.y - rect.y) / rect.height};
    return RasterVertex{p, quad.uvMin + along * (quad.uvMax - quad.uvMin), color};
  };
  std::vector<RasterVertex> fan{vertex({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f})};
  for (float a : angles) fan.push_back(vertex(RimPoint(rect, a)));
  raster.FillPolygon(fan, &texture);
}

void DrawImage(CanvasRaster& raster, const Texture& white, const Image& image, int frameHeight) {
  const Color color = image.DrawColor();
  if (color.a <= 0.0f) return;
  const Texture& texture = image.sprite ? *image.sprite : white;
  const SpriteQuad quad = image.FilledQuad();
  const RasterRect rect = ToRaster(quad.rect, frameHeight);
  if (rect.width <= 0.0f || rect.height <= 0.0f) return;
  if (image.fillMethod == FillMethod::Radial && image.FillAmount() < 1.0f) {
    if (image.FillAmount() > 0.0f) DrawRadialFill(raster, texture, rect, quad, image.FillAmount(), color);
    return;
  }
  const RasterRect source{quad.uvMin.x, quad.uvMin.y, quad.uvMax.x - quad.uvMin.x, quad.uvMax.y - quad.uvMin.y};
  raster.DrawSprite(texture, rect, color, image.GetTransform().EulerAngles().z, source);
}

void DrawLabel(Texture& frame, const TextLabel& label) {
  if (label.text.empty()) return;
  const Color color = label.DrawColor();
  if (color.a <= 0.0f) return;
  // Every label is in the game's rounded face; bold ones in its heavy cut.
  const auto font = label.bold ? Font::Rounded() : Font::RoundedRegular();
  const RasterRect rect = ToRaster(label.DrawRect(), frame.Height());
  const int outline = label.outline.a > 0.0f ? std::max(1, label.DrawPixelSize() / 16) : 0;
  const FittedText fitted =
      FitText(*font, label.text, label.DrawPixelSize(), static_cast<int>(rect.width) - 2 * outline,
              static_cast<int>(rect.height) - 2 * outline);
  const TextExtent extent = font->MeasureText(fitted.text, fitted.pixelSize);
  float x = rect.x;
  if (label.align == TextAlign::Center) x += rect.width * 0.5f;
  if (label.align == TextAlign::Right) x += rect.width;
  float y = rect.y;
  if (label.verticalAlign == VerticalAlign::Middle) y += (rect.height - static_cast<float>(extent.height)) * 0.5f;
  if (label.verticalAlign == VerticalAlign::Bottom) y += rect.height - static_cast<float>(extent.height);
  const int left = static_cast<int>(std::lround(x)), top = static_cast<int>(std::lround(y));
  if (outline > 0) {
    const Color ring = label.outline.WithAlpha(label.outline.a * color.a);
    for (int dy = -outline; dy <= outline; dy += outline)
      for (int dx = -outline; dx <= outline; dx += outline)
        if (dx != 0 || dy != 0) font->DrawText(frame, fitted.text, left + dx, top + dy, fitted.pixelSize, ring, label.align);
  }
  font->DrawText(frame, fitted.text, left, top, fitted.pixelSize, color, label.align);
}

Color Shade(const Color& albedo, const Color& light, float amount) {
  return {albedo.r * light.r * amount, albedo.g * light.g * amount, albedo.b * light.b * amount, albedo.a};
}

// Which sides of the view volume a clip-space point lies beyond, one bit a side. A
// triangle whose three corners share a bit is out of sight.
enum Outside : uint8_t {
  kBeyondRight = 1,
  kBeyondLeft = 2,
  kBeyondTop = 4,
  kBeyondBottom = 8,
  kBeyondFar = 16,
  kBeforeNear = 32,  // also set for a depth that is not a number
};

uint8_t OutsideOf(const Vec4& c) {
  return static_cast<uint8_t>((c.x > c.w ? kBeyondRight : 0) | (c.x < -c.w ? kBeyondLeft : 0) |
                              (c.y > c.w ? kBeyondTop : 0) | (c.y < -c.w ? kBeyondBottom : 0) |
                              (c.z > c.w ? kBeyondFar : 0) | (!(c.z >= 0.0f) ? kBeforeNear : 0));
}

// A surface slot's corners, projected and shaded once each: a corner is shared by several
// triangles. Kept between slots (and frames) so that drawing does not allocate.
struct SlotCorners {
  std::vector<MeshVertex> front;
  std::vector<MeshVertex> back;  // the same corners lit from behind, for two-sided meshes
  std::vector<uint8_t> outside;
};

SlotCorners& Corners() {
  thread_local SlotCorners corners;
  return corners;
}

}  // namespace

Renderer::Renderer(World& world)
    : world_(world),
      frame_(Texture::Solid(world.Platform().ScreenWidth(), world.Platform().ScreenHeight(), Color::Black, "Frame")),
      white_(Texture::Solid(1, 1, Color::White, "White")),
      dot_(MakeDot()) {
  FitFrame();
}

Renderer::~Renderer() = default;

void Renderer::SetLight(const DirectionalLight& light) {
  const float length = glm::length(light.direction);
  if (!std::isfinite(length) || length < 1e-6f || !std::isfinite(light.ambient)) {
    DebugLog::Error("Renderer: ignored a light without a usable direction or ambient share");
    return;
  }
  light_ = light;
  light_.direction /= length;
  light_.ambient = std::clamp(light.ambient, 0.0f, 1.0f);
}

void Renderer::FitFrame() {
  const int width = world_.Platform().ScreenWidth();
  const int height = world_.Platform().ScreenHeight();
  if (raster_ && frame_->Width() == width && frame_->Height() == height) return;
  frame_->Resize(width, height);
  depth_ = std::make_unique<DepthBuffer>(frame_->Width(), frame_->Height());
  raster_ = std::make_unique<CanvasRaster>(*frame_);
}

void Renderer::Render() {
  FitFrame();
  stats_ = {};
  const std::vector<Camera*> cameras = Camera::Enabled(world_);
  if (cameras.empty()) raster_->Clear(Color::Black);
  for (size_t i = 0; i < cameras.size(); ++i) DrawCamera(*cameras[i], i == 0);
  DrawUi();
}

std::shared_ptr<Texture> Renderer::Capture() {
  Render();
  auto copy = frame_->Copy();
  copy->SetName("Screenshot");
  return copy;
}

bool Renderer::CaptureToPng(const std::filesystem::path& file) { return WritePng(*Capture(), file); }

void Renderer::DrawCamera(const Camera& camera, bool first) {
  // The frame is shown as it is, so its clear colour is always opaque.
  if (first) raster_->Clear(camera.ClearColor().WithAlpha(1.0f));
  depthCleared_ = false;
  const Transform& transform = camera.GetTransform();
  const View view{camera.ProjectionMatrix() * camera.ViewMatrix(), transform.Position(), transform.Forward(),
                  transform.Right(), transform.Up(), !camera.IsOrthographic()};
  perspective_ = view.perspective;
  DrawSurfaces(view);
  DrawParticles(view);
  DrawSprites(view);
  ++stats_.cameras;
}

void Renderer::DrawSurfaces(const View& view) {
  struct SeeThrough {
    const SurfaceRenderer* surface;
    int slot;
    float distance;
  };
  std::vector<SeeThrough> later;
  solid_.clear();
  for (const SurfaceRenderer* surface : world_.FindAll<SurfaceRenderer>()) {
    const Mesh* mesh = surface->SharedMesh().get();
    if (!surface->Enabled() || !mesh || mesh->TriangleCount() == 0) continue;
    const std::vector<Vec3>& positions = surface->DrawnPositions();
    // A bent mesh may reach beyond the bounds of its rest shape.
    const Bounds bounds = &positions == &mesh->Positions() ? mesh->LocalBounds() : BoundsOf(positions);
    const Mat4 model = surface->GetTransform().LocalToWorld();
    if (OutsideView(view.viewProjection * model, bounds)) continue;
    const float farthest = FarthestAhead(view.viewProjection * model, bounds, view.perspective);
    for (int slot = 0; slot < surface->MaterialCount(); ++slot) {
      const Material* material = surface->SharedMaterial(slot).get();
      if (!material) continue;
      if (material->IsSeeThrough()) {
        const Vec3 centre = Vec3(model * Vec4(bounds.Center(), 1.0f));
        later.push_back({surface, slot, glm::dot(centre - view.position, view.forward)});
        continue;
      }
      solid_.push_back({surface, slot, farthest, solid_.size(), 0, 0});
    }
  }
  DrawSolidParts(view);
  std::stable_sort(later.begin(), later.end(),
                   [](const SeeThrough& a, const SeeThrough& b) { return a.distance > b.distance; });
  for (const SeeThrough& entry : later) {
    PrepareSurface(view, *entry.surface);
    DrawSurfaceSlot(*entry.surface, entry.slot);
  }
}

void Renderer::DrawSolidParts(const View& view) {
  const SurfaceRenderer* prepared = nullptr;
  const auto draw = [&](const SolidPart& part, std::vector<HeldPixel>* heldBack) {
    if (part.surface != prepared) PrepareSurface(view, *part.surface);
    prepared = part.surface;
    DrawSurfaceSlot(*part.surface, part.slot, heldBack);
  };
  if (solidOrder_ == SolidOrder::Scene) {
    for (const SolidPart& part : solid_) draw(part, nullptr);
    return;
  }
  // Nearest first, so the depth test turns away the pixels they hide before any shading.
  // Near is by the farthest corner of the bounds: a floor reaching out to the camera still
  // comes after what stands on it, and a face plate before the head it lies on. A
  // surface's slots share that distance, and equal distances keep the scene's order, so a
  // surface's layers still follow its base, right after it.
  std::stable_sort(solid_.begin(), solid_.end(),
                   [](const SolidPart& a, const SolidPart& b) { return a.distance < b.distance; });
  // Soft-edged pixels (a painted face's rim) blend over what lies behind them, which may
  // not be drawn yet: they wait until all the rest is, and then blend in the scene's
  // order, as they always have.
  heldBack_.clear();
  for (SolidPart& part : solid_) {
    part.heldFrom = heldBack_.size();
    draw(part, &heldBack_);
    part.heldTo = heldBack_.size();
  }
  std::stable_sort(solid_.begin(), solid_.end(), [](const SolidPart& a, const SolidPart& b) { return a.order < b.order; });
  for (const SolidPart& part : solid_)
    raster_->BlendHeldBack(std::span(heldBack_).subspan(part.heldFrom, part.heldTo - part.heldFrom), *depth_);
}

void Renderer::PrepareSurface(const View& view, const SurfaceRenderer& surface) {
  const std::vector<Vec3>& positions = surface.DrawnPositions();
  const std::vector<Vec3>& normals = surface.DrawnNormals();
  const Mat4 model = surface.GetTransform().LocalToWorld();
  const Mat4 toClip = view.viewProjection * model;
  const glm::mat3 linear(model);
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  mirrored_ = glm::determinant(linear) < 0.0f;
  const Vec3 towardsLight = -light_.direction;
  const float diffuse = 1.0f - light_.ambient;
  const size_t count = positions.size();
  clip_.resize(count);
  lightFront_.resize(count);
  lightBack_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    clip_[i] = toClip * Vec4(positions[i], 1.0f);
    const Vec3 normal = normalMatrix * normals[i];
    const float length = glm::length(normal);
    float facing = length > 0.0f ? glm::dot(normal, towardsLight) / length : 0.0f;
    if (!std::isfinite(facing)) facing = 0.0f;
    lightFront_[i] = light_.ambient + diffuse * std::max(facing, 0.0f);
    lightBack_[i] = light_.ambient + diffuse * std::max(-facing, 0.0f);
  }
}

void Renderer::DrawSurfaceSlot(const SurfaceRenderer& surface, int slot, std::vector<HeldPixel>* heldBack) {
  const Mesh& mesh = *surface.SharedMesh();
  const Material& material = *surface.SharedMaterial(slot);
  const int subMesh = std::min(slot, mesh.SubMeshCount() - 1);
  const int layer = slot - subMesh;
  const std::shared_ptr<Texture> texture = material.MainTexture();
  const Vec2 offset = material.GetTextureOffset(Material::kMainTexture);
  const Vec2 scale = material.GetTextureScale(Material::kMainTexture);
  const Color albedo = material.MainColor();
  const bool lit = material.IsLit();
  const bool twoSided = mesh.TwoSided();
  const std::vector<Vec2>& uvs = mesh.Uvs();
  const std::vector<int>& triangles = mesh.Triangles(subMesh);

  SlotCorners& corners = Corners();
  const size_t count = std::min(clip_.size(), uvs.size());
  corners.front.resize(count);
  corners.back.resize(twoSided ? count : 0);
  corners.outside.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const ClipVertex vertex{clip_[i], uvs[i] * scale + offset, lit ? Shade(albedo, light_.color, lightFront_[i]) : albedo};
    corners.outside[i] = OutsideOf(vertex.clip);
    corners.front[i] = Project(vertex, layer);
    if (twoSided) {
      corners.back[i] = corners.front[i];
      if (lit) corners.back[i].color = Shade(albedo, light_.color, lightBack_[i]);
    }
  }

  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const std::array<size_t, 3> index{static_cast<size_t>(triangles[t]), static_cast<size_t>(triangles[t + 1]),
                                      static_cast<size_t>(triangles[t + 2])};
    if (std::max({index[0], index[1], index[2]}) >= count) continue;
    const uint8_t outside0 = corners.outside[index[0]];
    const uint8_t outside1 = corners.outside[index[1]];
    const uint8_t outside2 = corners.outside[index[2]];
    if (outside0 & outside1 & outside2) continue;
    const Vec4& a = clip_[index[0]];
    const Vec4& b = clip_[index[1]];
    const Vec4& c = clip_[index[2]];
    // The winding in homogeneous coordinates: right even for corners behind the camera.
    const float winding = a.x * (b.y * c.w - b.w * c.y) - a.y * (b.x * c.w - b.w * c.x) + a.w * (b.x * c.y - b.y * c.x);
    const bool front = (winding < 0.0f) != mirrored_;
    if (!front && !twoSided) continue;
    const std::vector<MeshVertex>& side = front ? corners.front : corners.back;
    if ((outside0 | outside1 | outside2) & kBeforeNear) {
      std::array<ClipVertex, 3> clipped;
      for (size_t k = 0; k < 3; ++k) {
        const MeshVertex& v = side[index[k]];
        clipped[k] = {clip_[index[k]], v.uv, v.color};
      }
      DrawTriangle(clipped, texture.get(), layer, heldBack);
      continue;
    }
    // A camera that shows only sprites never pays for clearing depth.
    if (!depthCleared_) depth_->Clear();
    depthCleared_ = true;
    raster_->DrawMeshTriangle(side[index[0]], side[index[1]], side[index[2]], *depth_, texture.get(), heldBack);
    ++stats_.triangles;
  }
  ++stats_.surfaces;
}

MeshVertex Renderer::Project(const ClipVertex& vertex, int layer) const {
  const float invW = 1.0f / vertex.clip.w;
  const Vec3 ndc = Vec3(vertex.clip) * invW;
  const float width = static_cast<float>(frame_->Width());
  const float height = static_cast<float>(frame_->Height());
  // Through a perspective camera depth is -1/w: it is what stays linear across the
  // screen, and it keeps its precision far away, where the cat's face is seen from.
  const float depth = perspective_ ? -invW * (1.0f + kLayerPull * static_cast<float>(layer))
                                   : ndc.z - kOrthographicLayerPull * static_cast<float>(layer);
  return MeshVertex{{(ndc.x + 1.0f) * 0.5f * width, (1.0f - ndc.y) * 0.5f * height}, depth, invW, vertex.uv,
                    vertex.color};
}

void Renderer::DrawTriangle(const std::array<ClipVertex, 3>& corners, const Texture* texture, int layer,
                            std::vector<HeldPixel>* heldBack) {
  const auto all = [&](auto outside) { return std::all_of(corners.begin(), corners.end(), outside); };
  if (all([](const ClipVertex& v) { return v.clip.x > v.clip.w; }) ||
      all([](const ClipVertex& v) { return v.clip.x < -v.clip.w; }) ||
      all([](const ClipVertex& v) { return v.clip.y > v.clip.w; }) ||
      all([](const ClipVertex& v) { return v.clip.y < -v.clip.w; }) ||
      all([](const ClipVertex& v) { return v.clip.z > v.clip.w; }) ||
      all([](const ClipVertex& v) { return !(v.clip.z >= 0.0f); })) {
    return;
  }
  // Cut away what lies before the near plane; a triangle becomes at most a quadrilateral.
  std::array<ClipVertex, 4> kept;
  size_t count = 0;
  for (size_t k = 0; k < 3; ++k) {
    const ClipVertex& p = corners[k];
    const ClipVertex& q = corners[(k + 1) % 3];
    const bool pIn = p.clip.z >= 0.0f;
    if (pIn) kept[count++] = p;
    if (pIn != (q.clip.z >= 0.0f)) {
      const float t = p.clip.z / (p.clip.z - q.clip.z);
      kept[count++] = {p.clip + (q.clip - p.clip) * t, p.uv + (q.uv - p.uv) * t, Color::Lerp(p.color, q.color, t)};
    }
  }
  // A camera that shows only sprites never pays for clearing depth.
  if (!depthCleared_) depth_->Clear();
  depthCleared_ = true;
  const MeshVertex first = Project(kept[0], layer);
  for (size_t k = 2; k < count; ++k) {
    raster_->DrawMeshTriangle(first, Project(kept[k - 1], layer), Project(kept[k], layer), *depth_, texture,
                              heldBack);
    ++stats_.triangles;
  }
}

void Renderer::DrawParticles(const View& view) {
  struct Dot {
    const Particle* particle;
    float distance;
  };
  std::vector<Dot> dots;
  for (const ParticleEffect* effect : world_.FindAll<ParticleEffect>()) {
    if (!effect->Enabled()) continue;
    for (const Particle& particle : effect->Particles())
      dots.push_back({&particle, glm::dot(particle.position - view.position, view.forward)});
  }
  // Translucent rims blend properly only over what lies behind them.
  std::stable_sort(dots.begin(), dots.end(), [](const Dot& a, const Dot& b) { return a.distance > b.distance; });
  for (const Dot& dot : dots) {
    const Particle& p = *dot.particle;
    const Vec3 right = view.right * (p.size * 0.5f);
    const Vec3 up = view.up * (p.size * 0.5f);
    const auto corner = [&](const Vec3& at, Vec2 uv) {
      return ClipVertex{view.viewProjection * Vec4(at, 1.0f), uv, p.color};
    };
    const ClipVertex bottomLeft = corner(p.position - right - up, {0, 1});
    const ClipVertex topRight = corner(p.position + right + up, {1, 0});
    DrawTriangle({bottomLeft, corner(p.position - right + up, {0, 0}), topRight}, dot_.get(), 0);
    DrawTriangle({bottomLeft, topRight, corner(p.position + right - up, {1, 1})}, dot_.get(), 0);
    ++stats_.particles;
  }
}

namespace {

// Where each sprite mask lies on the screen, as its bounds in pixels.
std::vector<RasterRect> MaskWindows(World& world, const Mat4& viewProjection, float width, float height) {
  std::vector<RasterRect> windows;
  for (const SpriteMask* mask : world.FindAll<SpriteMask>()) {
    if (!mask->Enabled()) continue;
    const Mat4 toClip = viewProjection * mask->GetTransform().LocalToWorld();
    float left = width, right = 0.0f, top = height, bottom = 0.0f;
    bool inFront = true;
    for (const Vec3& corner : mask->LocalCorners()) {
      const Vec4 clip = toClip * Vec4(corner, 1.0f);
      inFront = inFront && clip.w > 0.0f;
      const Vec2 ndc = Vec2(clip) / clip.w;
      const float x = (ndc.x + 1.0f) * 0.5f * width, y = (1.0f - ndc.y) * 0.5f * height;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
    if (inFront && right > left && bottom > top) windows.push_back({left, top, right - left, bottom - top});
  }
  return windows;
}

// The part of an upright sprite's blit that falls inside a window, with the matching part
// of its source; false when none does.
bool ClipToWindow(RasterRect& destination, RasterRect& source, const RasterRect& window) {
  const float left = std::max(destination.x, window.x);
  const float right = std::min(destination.x + destination.width, window.x + window.width);
  const float top = std::max(destination.y, window.y);
  const float bottom = std::min(destination.y + destination.height, window.y + window.height);
  if (right <= left || bottom <= top) return false;
  const float u = source.width / destination.width, v = source.height / destination.height;
  source = {source.x + (left - destination.x) * u, source.y + (top - destination.y) * v, (right - left) * u,
            (bottom - top) * v};
  destination = {left, top, right - left, bottom - top};
  return true;
}

}  // namespace

void Renderer::DrawSprites(const View& view) {
  struct Entry {
    const SpriteRenderer* renderer;
    float distance;
  };
  std::vector<Entry> entries;
  for (const SpriteRenderer* renderer : world_.FindAll<SpriteRenderer>()) {
    const Sprite* sprite = renderer->GetSprite().get();
    if (!renderer->Enabled() || !sprite || !sprite->GetTexture()) continue;
    entries.push_back({renderer, glm::dot(renderer->GetTransform().Position() - view.position, view.forward)});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.renderer->SortingLayer() != b.renderer->SortingLayer()) return a.renderer->SortingLayer() < b.renderer->SortingLayer();
    if (a.renderer->SortingOrder() != b.renderer->SortingOrder()) return a.renderer->SortingOrder() < b.renderer->SortingOrder();
    return a.distance > b.distance;
  });
  const float width = static_cast<float>(frame_->Width());
  const float height = static_cast<float>(frame_->Height());
  std::vector<RasterRect> windows;
  bool windowsFound = false;
  for (const Entry& entry : entries) {
    const SpriteRenderer& renderer = *entry.renderer;
    const bool masked = renderer.GetMaskInteraction() == MaskInteraction::VisibleInsideMask;
    if (masked && !windowsFound) {
      windows = MaskWindows(world_, view.viewProjection, width, height);
      windowsFound = true;
    }
    const Mat4 toClip = view.viewProjection * renderer.GetTransform().LocalToWorld();
    std::array<RasterVertex, 4> quad;
    bool inFront = true;
    const auto corners = renderer.LocalCorners();
    for (size_t k = 0; k < 4; ++k) {
      const Vec4 clip = toClip * Vec4(corners[k].position, 1.0f);
      inFront = inFront && clip.z >= 0.0f && clip.w > 0.0f;
      const Vec2 ndc = Vec2(clip) / clip.w;
      quad[k] = {{(ndc.x + 1.0f) * 0.5f * width, (1.0f - ndc.y) * 0.5f * height}, corners[k].uv, renderer.GetColor()};
    }
    // A sprite reaching behind the camera would turn inside out; it is left out.
    if (!inFront) continue;
    const Texture& texture = *renderer.GetSprite()->GetTexture();
    const auto near = [](float a, float b) { return std::fabs(a - b) <= kAlignedTolerance; };
    // Corners: bottom-left, top-left, top-right, bottom-right.
    const bool upright = near(quad[0].position.x, quad[1].position.x) && near(quad[2].position.x, quad[3].position.x) &&
                         near(quad[1].position.y, quad[2].position.y) && near(quad[0].position.y, quad[3].position.y);
    if (upright) {
      // The blit runs from the top-left pixel; a mirrored sprite reads its source backwards.
      float left = quad[0].position.x, right = left, top = quad[0].position.y, bottom = top;
      for (const RasterVertex& v : quad) {
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
      }
      const auto cornerAt = [&](float x, float y) -> const RasterVertex& {
        return *std::find_if(quad.begin(), quad.end(),
                             [&](const RasterVertex& v) { return near(v.position.x, x) && near(v.position.y, y); });
      };
      const Vec2 from = cornerAt(left, top).uv;
      const Vec2 to = cornerAt(right, bottom).uv;
      const RasterRect destination{left, top, right - left, bottom - top};
      const RasterRect source{from.x, from.y, to.x - from.x, to.y - from.y};
      if (!masked) {
        raster_->DrawSprite(texture, destination, renderer.GetColor(), 0.0f, source);
      } else {
        for (const RasterRect& window : windows) {
          RasterRect part = destination, partSource = source;
          if (ClipToWindow(part, partSource, window)) raster_->DrawSprite(texture, part, renderer.GetColor(), 0.0f, partSource);
        }
      }
    } else {
      // A turned sprite inside a mask shows whole while its middle is in a window.
      const Vec2 middle = (quad[0].position + quad[2].position) * 0.5f;
      const bool shown = !masked || std::any_of(windows.begin(), windows.end(), [&](const RasterRect& w) {
        return middle.x >= w.x && middle.x <= w.x + w.width && middle.y >= w.y && middle.y <= w.y + w.height;
      });
      if (shown) raster_->FillPolygon(quad, &texture);
    }
    ++stats_.sprites;
  }
}

void Renderer::DrawUi() {
  for (const UiElement& element : world_.Module<UiModule>().Elements()) {
    if (const auto* image = dynamic_cast<const Image*>(element.graphic)) {
      DrawImage(*raster_, *white_, *image, frame_->Height());
    } else if (const auto* label = dynamic_cast<const TextLabel*>(element.graphic)) {
      DrawLabel(*frame_, *label);
    } else {
      continue;
    }
    ++stats_.uiGraphics;
  }
}

}  // namespace engine
