#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/ui_rect.h"
#include "engine/ui_router.h"
#include "engine/world.h"

namespace engine {

class UiGraphic;

// How a canvas unit relates to a screen pixel.
enum class CanvasScaling {
  ConstantPixelSize,    // a fixed number of pixels per unit
  ScaleWithScreenSize,  // the layout made for the reference resolution grows with the screen
};

// The root of a UI tree, laid over the whole screen. Canvases draw (and catch touches) in
// their sort order, later ones on top; a canvas inside another is laid out as a plain box
// of its parent's tree, and hides that part of the tree while it is disabled.
class Canvas : public Component {
 public:
  static constexpr uint32_t kKind = kCanvasKind;
  uint32_t Kinds() const override { return kKind; }

  int SortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }
  CanvasScaling Scaling() const { return scaling_; }
  void SetScaling(CanvasScaling scaling) { scaling_ = scaling; }
  Vec2 ReferenceResolution() const { return referenceResolution_; }
  // Both sides must be finite and above 0, or the resolution is refused with an error line.
  void SetReferenceResolution(Vec2 resolution);
  // 0 follows the screen width, 1 its height, anything between blends the two.
  float MatchWidthOrHeight() const { return match_; }
  // Clamped to 0..1; a non-finite weight is refused with an error line.
  void SetMatchWidthOrHeight(float match);
  float ConstantScale() const { return constantScale_; }
  // Must be finite and above 0, or it is refused with an error line.
  void SetConstantScale(float scale);

  // Screen pixels per canvas unit.
  float ScaleFactor() const;
  // No canvas above it: this one covers the screen.
  bool IsRoot() const;
  UiPlacement Placement() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  int sortOrder_ = 0;
  CanvasScaling scaling_ = CanvasScaling::ScaleWithScreenSize;
  Vec2 referenceResolution_{1080.0f, 1920.0f};
  float match_ = 0.5f;
  float constantScale_ = 1.0f;
};

// One graphic of the UI, in the order canvases draw them (back to front). Content inside a
// scroll view is cut to its window: neither drawn nor touched outside it.
struct UiElement {
  UiGraphic* graphic = nullptr;
  ScreenRect rect;
  ScreenRect clip;
  bool catchesHits = false;
};

// The world's UI: knows the canvases, answers which element lies under a point, and
// routes every finger to the UI right after the input snapshot is taken, so a button
// pressed this frame has acted before any component steps.
class UiModule : public WorldModule {
 public:
  explicit UiModule(World& world);

  // The enabled root canvases, back to front.
  std::vector<Canvas*> Canvases() const;
  // Every enabled graphic on an active object, back to front.
  std::vector<UiElement> Elements() const;
  // The object of the topmost graphic that catches hits at the point, or null.
  SceneObject* HitTest(Vec2 screen) const;

  // The UI's current selection: the object the last click went to, or null.
  SceneObject* CurrentSelection() const { return router_.LastClicked(); }

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);

 private:
  void RouteInput();

  World& world_;
  std::vector<Ref<Canvas>> canvases_;
  PointerRouter router_;
};

}  // namespace engine
