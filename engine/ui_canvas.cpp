/*
 * Turns the canvases of a world into a flat list of graphics with screen rectangles, and uses it
 * to find what each finger touches. Canvases join and leave the module as they are enabled and
 * disabled; each query filters and sorts them anew, then walks every root's tree depth first,
 * handing down placement, clip and group state. The list is built afresh on each call, so input
 * routing takes it once per frame and searches it from the end, where the topmost graphics are.
 */
#include "engine/ui_canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/debug_log.h"
#include "engine/ui_graphic.h"
#include "engine/ui_group.h"
#include "engine/ui_scroll_view.h"

namespace engine {

// ---- Canvas -------------------------------------------------------------------------------

void Canvas::SetReferenceResolution(Vec2 resolution) {
  if (!std::isfinite(resolution.x) || !std::isfinite(resolution.y) || resolution.x <= 0.0f || resolution.y <= 0.0f) {
    DebugLog::Error("Canvas: ignored the reference resolution " + std::to_string(resolution.x) + "x" +
                    std::to_string(resolution.y) + " for '" + Object().Path() + "'");
    return;
  }
  referenceResolution_ = resolution;
}

void Canvas::SetMatchWidthOrHeight(float match) {
  if (!std::isfinite(match)) {
    DebugLog::Error("Canvas: ignored a non-finite match weight for '" + Object().Path() + "'");
    return;
  }
  match_ = std::clamp(match, 0.0f, 1.0f);
}

void Canvas::SetConstantScale(float scale) {
  if (!std::isfinite(scale) || scale <= 0.0f) {
    DebugLog::Error("Canvas: ignored the scale " + std::to_string(scale) + " for '" + Object().Path() + "'");
    return;
  }
  constantScale_ = scale;
}

float Canvas::ScaleFactor() const {
  if (scaling_ == CanvasScaling::ConstantPixelSize) return constantScale_;
  const Device& device = GetWorld().Platform();
  // Blended in powers of two, so that a screen twice as wide and half as tall as the
  // reference stays at scale 1 when width and height weigh the same.
  const float byWidth = std::log2(static_cast<float>(device.ScreenWidth()) / referenceResolution_.x);
  const float byHeight = std::log2(static_cast<float>(device.ScreenHeight()) / referenceResolution_.y);
  // The match weight slides between the two exponents. With a 1080x1920 reference, a 2160x1920
  // screen and a weight of 0.5 the logs are 1 and 0, the blend is 0.5 and the scale 2^0.5, about
  // 1.41.
  return std::exp2(byWidth + (byHeight - byWidth) * match_);
}

bool Canvas::IsRoot() const {
  // A disabled canvas above counts too, so a nested canvas does not turn into a root when the one
  // above it is switched off.
  for (const SceneObject* above = Object().Parent(); above; above = above->Parent())
    if (above->GetComponent<Canvas>()) return false;
  return true;
}

UiPlacement Canvas::Placement() const {
  const Device& device = GetWorld().Platform();
  return {{0.0f, 0.0f, static_cast<float>(device.ScreenWidth()), static_cast<float>(device.ScreenHeight())},
          Vec2(ScaleFactor())};
}

void Canvas::OnEnabled() { GetWorld().Module<UiModule>().Register(*this); }

void Canvas::OnDisabled() { GetWorld().Module<UiModule>().Unregister(*this); }

// ---- UiModule -----------------------------------------------------------------------------

namespace {

void Collect(const SceneObject& object, const UiPlacement& placement, ScreenRect clip, UiGroupState groups,
             std::vector<UiElement>& out) {
  // Group state and clip are passed by value, so what is applied here reaches this object and its
  // subtree but not its siblings.
  for (const UiGroup* group : object.GetComponents<UiGroup>())
    if (group->Enabled()) groups = groups.Under(*group);
  // The object's own graphics are listed before its children's, which puts the children on top.
  for (UiGraphic* graphic : object.GetComponents<UiGraphic>())
    if (graphic->Enabled())
      out.push_back({graphic, placement.rect, clip, graphic->raycastTarget && groups.blocksRaycasts});
  // The clip narrows after the view's own graphics are listed, so it cuts only what lies below the
  // view; nested views intersect their windows.
  if (const ScrollView* view = object.GetComponent<ScrollView>(); view && view->Enabled())
    clip = RectIntersection(clip, placement.rect);
  for (const auto& child : object.Children()) {
    if (!child->ActiveInHierarchy() || child->IsDestroyPending()) continue;
    if (const Canvas* nested = child->GetComponent<Canvas>(); nested && !nested->Enabled()) continue;
    const RectBox* box = child->GetComponent<RectBox>();
    Collect(*child, box ? box->Place(placement) : placement, clip, groups, out);
  }
}

}  // namespace

UiModule::UiModule(World& world) : world_(world) {
  world_.AddSystem(FramePhase::AfterInput, [this] { RouteInput(); });
}

void UiModule::Register(Canvas& canvas) {
  if (std::none_of(canvases_.begin(), canvases_.end(), [&](const Ref<Canvas>& c) { return c == &canvas; }))
    canvases_.emplace_back(&canvas);
}

void UiModule::Unregister(Canvas& canvas) {
  // Also drops references whose canvas no longer exists.
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c == &canvas; });
}

std::vector<Canvas*> UiModule::Canvases() const {
  std::vector<Canvas*> drawn;
  // Nested canvases are registered as well. They are left out here because the walk of their root
  // reaches them, and listing both would repeat their graphics.
  for (const auto& ref : canvases_)
    if (Canvas* canvas = ref.Get();
        canvas && canvas->IsActiveAndEnabled() && !canvas->Object().IsDestroyPending() && canvas->IsRoot())
      drawn.push_back(canvas);
  // Equal sort orders keep the order the canvases were made in.
  std::stable_sort(drawn.begin(), drawn.end(), [](const Canvas* a, const Canvas* b) {
    if (a->SortOrder() != b->SortOrder()) return a->SortOrder() < b->SortOrder();
    // Enabling a canvas again moves it to the end of the list, so the serial breaks ties rather
    // than the list position.
    return a->Object().Serial() < b->Object().Serial();
  });
  return drawn;
}

std::vector<UiElement> UiModule::Elements() const {
  std::vector<UiElement> elements;
  for (const Canvas* canvas : Canvases()) {
    const SceneObject* above = canvas->Object().Parent();
    const UiPlacement placement = canvas->Placement();
    // StateAt includes the object it is given, and Collect applies the groups on the canvas object
    // itself, so starting one level up keeps those from counting twice.
    Collect(canvas->Object(), placement, placement.rect, above ? UiGroup::StateAt(*above) : UiGroupState{}, elements);
  }
  return elements;
}

namespace {
SceneObject* TopmostAt(const std::vector<UiElement>& elements, Vec2 point) {
  for (auto it = elements.rbegin(); it != elements.rend(); ++it)
    if (it->catchesHits && RectContains(it->rect, point) && RectContains(it->clip, point)) return &it->graphic->Object();
  return nullptr;
}
}  // namespace

SceneObject* UiModule::HitTest(Vec2 screen) const { return TopmostAt(Elements(), screen); }

void UiModule::RouteInput() {
  InputState& input = world_.Input();
  // Most frames have no finger down at all: nothing to find, and no press to follow.
  if (input.Touches().empty()) {
    router_.Route({}, [](Vec2) -> SceneObject* { return nullptr; });
    return;
  }
  // One picture of the UI for the whole frame: what the player touched is what was
  // there when the frame began, whatever the first listener changes.
  const std::vector<UiElement> elements = Elements();
  // Set before routing, so that code run by the router already sees it. One finger over the UI is
  // enough to raise it.
  for (const Touch& touch : input.Touches())
    if (TopmostAt(elements, touch.position)) input.SetPointerOverUI(true);
  router_.Route(input.Touches(), [&](Vec2 point) { return TopmostAt(elements, point); });
}

}  // namespace engine
