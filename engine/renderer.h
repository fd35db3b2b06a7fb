#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/canvas_raster.h"
#include "engine/color.h"
#include "engine/math.h"
#include "engine/texture.h"
#include "engine/world.h"

namespace engine {

class Camera;
class SurfaceRenderer;

// The order solid surfaces are drawn in. Near to far draws the same picture as the scene's
// order, but shades each hidden pixel only where a nearer surface has not yet covered it.
enum class SolidOrder { NearToFar, Scene };

// The one light of every scene: parallel rays, as through the salon's window.
struct DirectionalLight {
  Vec3 direction = glm::normalize(Vec3{0.3f, -0.5f, 1.0f});  // the way the light travels
  Color color = Color::White;
  float ambient = 0.35f;  // the share of light a surface turned away from it still gets
};

// What the last frame drew, to see what a scene costs.
struct RenderStats {
  int cameras = 0;
  int surfaces = 0;   // material slots drawn
  int triangles = 0;  // handed to the raster after culling and clipping
  int particles = 0;
  int sprites = 0;
  int uiGraphics = 0;
};

// Draws the world into an RGBA frame the size of the screen, on the CPU, when asked:
// tests, screenshots and (later) the window ask; headless play never pays for it.
//
// Each enabled camera draws in depth order. The first clears the frame to its colour; the
// ones after it only clear depth, so they draw over it. A camera draws, in order: solid
// surfaces (depth-tested; lit ones shaded by the light, textured with the material's main
// texture times its main colour; nearest first, and the pixels that blend, neither clear
// nor opaque, after all the rest, in the scene's order), see-through surfaces back to
// front, particles as round dots facing it, then sprites by sorting order. The UI canvases come last, over every
// camera: images (sprite or plain colour, filled), then text labels where they stand.
// Closed meshes show their outside only; flat ones both sides.
class Renderer : public WorldModule {
 public:
  explicit Renderer(World& world);
  ~Renderer() override;

  void Render();
  // The last frame drawn; black until the first.
  const Texture& Frame() const { return *frame_; }
  // Draws the world as it stands and returns a copy of the frame, so a screenshot taken
  // in a headless run still shows the scene.
  std::shared_ptr<Texture> Capture();
  bool CaptureToPng(const std::filesystem::path& file);

  const DirectionalLight& Light() const { return light_; }
  // A direction without length or with non-finite parts is refused with an error line;
  // the ambient share is clamped to 0..1.
  void SetLight(const DirectionalLight& light);

  const RenderStats& Stats() const { return stats_; }

  SolidOrder GetSolidOrder() const { return solidOrder_; }
  void SetSolidOrder(SolidOrder order) { solidOrder_ = order; }

 private:
  struct ClipVertex {
    Vec4 clip;
    Vec2 uv;
    Color color;
  };
  // One camera's view, as the passes need it.
  struct View {
    Mat4 viewProjection;
    Vec3 position;
    Vec3 forward;
    Vec3 right;
    Vec3 up;
    bool perspective;
  };

  void FitFrame();
  void DrawCamera(const Camera& camera, bool first);
  void DrawSurfaces(const View& view);
  void DrawSolidParts(const View& view);
  // Given `heldBack`, the pixels that blend are added to it instead of drawn.
  void DrawSurfaceSlot(const SurfaceRenderer& surface, int slot, std::vector<HeldPixel>* heldBack = nullptr);
  void PrepareSurface(const View& view, const SurfaceRenderer& surface);
  void DrawParticles(const View& view);
  void DrawSprites(const View& view);
  void DrawUi();
  // Clips against the near plane, culls, projects and rasterises one triangle.
  void DrawTriangle(const std::array<ClipVertex, 3>& corners, const Texture* texture, int layer,
                    std::vector<HeldPixel>* heldBack = nullptr);
  MeshVertex Project(const ClipVertex& vertex, int layer) const;

  World& world_;
  std::shared_ptr<Texture> frame_;
  std::unique_ptr<DepthBuffer> depth_;
  std::unique_ptr<CanvasRaster> raster_;
  std::shared_ptr<Texture> white_;
  std::shared_ptr<Texture> dot_;
  DirectionalLight light_;
  RenderStats stats_;

  // Per-camera state and per-surface scratch, kept so that drawing does not allocate.
  bool perspective_ = true;
  bool depthCleared_ = false;
  std::vector<Vec4> clip_;
  std::vector<float> lightFront_;
  std::vector<float> lightBack_;
  bool mirrored_ = false;
  // A material slot of a solid surface in view, with how far ahead of the camera it is.
  struct SolidPart {
    const SurfaceRenderer* surface;
    int slot;
    float distance;
    size_t order;  // in the scene
    size_t heldFrom, heldTo;  // its pixels in heldBack_
  };
  std::vector<SolidPart> solid_;
  std::vector<HeldPixel> heldBack_;
  SolidOrder solidOrder_ = SolidOrder::NearToFar;
};

}  // namespace engine
