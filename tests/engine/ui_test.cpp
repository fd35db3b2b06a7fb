/*
 * Drives the interface as a finger would: cases build canvases, boxes and controls in a TestWorld,
 * press, move and release at screen points, then compare what the listeners wrote down. UiTest
 * supplies the builders, and its buttons add their names to `clicks`, the list that many cases
 * compare and clear between steps. Because the screen has the size of the canvas's reference
 * resolution, expected positions can be worked out in pixels by hand. Changes to the object tree,
 * such as destroying a canvas, are followed by a frame before the next press.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui_controls.h"
#include "engine/ui_pointer.h"
#include "tests/support/expected_errors.h"
#include "tests/support/test_world.h"

namespace {

using engine::Button;
using engine::Canvas;
using engine::Color;
using engine::Component;
using engine::DebugLog;
using engine::Image;
using engine::LogLevel;
using engine::MessageTable;
using engine::PointerEvent;
using engine::RectBox;
using engine::Ref;
using engine::SceneObject;
using engine::ScreenRect;
using engine::Vec2;
using testing_support::TestWorld;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// What a shop screen does with its buttons, reached by name from persistent listeners.
class ShopScreen : public Component {
 public:
  // Entries stand in the order the calls arrive, so one comparison checks which listeners ran,
  // their arguments and their order.
  std::vector<std::string> heard;

  void Open(std::string panel) { heard.push_back("open " + panel); }
  void Buy(int price) { heard.push_back("buy " + std::to_string(price)); }
  // The reference may be empty, which is noted as "none" instead of being followed.
  void Pick(Ref<SceneObject> pressed) { heard.push_back("pick " + (pressed ? pressed->Name() : std::string("none"))); }

  // Persistent listeners find a method by the text given here, so a method that is not in the
  // table cannot be reached by name. The table is static: it is built on the first call and shared
  // by all ShopScreens, with the base's table passed in as the first argument.
  const MessageTable& Messages() const override {
    static const MessageTable table(&Component::Messages(), {
                                                                engine::Message("Open", &ShopScreen::Open),
                                                                engine::Message("Buy", &ShopScreen::Buy),
                                                                engine::Message("Pick", &ShopScreen::Pick),
                                                            });
    return table;
  }
};

// Writes down every pointer hook it hears.
class PointerProbe : public Component {
 public:
  // `heard` and `events` grow together in Note, so heard[i] is the hook that received events[i].
  std::vector<std::string> heard;
  std::vector<PointerEvent> events;
  bool failOnDown = false;

 protected:
  void OnPointerDown(const PointerEvent& event) override {
    // The note is made before the throw, so a failing probe still shows that it was called.
    Note("down", event);
    if (failOnDown) throw std::runtime_error("probe lost its paw");
  }
  void OnPointerUp(const PointerEvent& event) override { Note("up", event); }
  void OnPointerClick(const PointerEvent& event) override { Note("click", event); }
  void OnPointerDrag(const PointerEvent& event) override { Note("drag", event); }

 private:
  void Note(const char* hook, const PointerEvent& event) {
    heard.emplace_back(hook);
    events.push_back(event);
  }
};

// Allows a thousandth of a pixel, enough for the rounding of anchors and scales but not for a
// misplaced box.
void ExpectRect(const ScreenRect& actual, const ScreenRect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// The screen matches the canvas's reference resolution, so one canvas unit is one pixel
// and a box placed at a point in units sits at that screen point.
class UiTest : public ::testing::Test {
 protected:
  // Set before a case makes its canvases; the numbers in the cases rely on a canvas scale of 1.
  UiTest() { world().Platform().SetScreenSize(1080, 1920); }

  engine::World& world() { return game.World(); }
  bool OverUi() { return world().Input().PointerOverUI(); }

  // The sort order decides between canvases: the one with the higher number lies on top, whichever
  // was made first.
  SceneObject& MakeCanvas(const std::string& name, int sortOrder = 0) {
    SceneObject& object = world().CreateObject(name);
    object.AddComponent<Canvas>().SetSortOrder(sortOrder);
    return object;
  }

  // Anchored at the parent's bottom-left corner and placed by its centre.
  static SceneObject& MakeBox(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
    SceneObject& object = parent.CreateChild(name);
    auto& box = object.AddComponent<RectBox>();
    // With both anchors in one corner the box does not stretch with its parent, so the size delta
    // is its full size.
    box.SetAnchors(Vec2(0.0f), Vec2(0.0f));
    box.SetAnchoredPosition(centre);
    box.SetSizeDelta(size);
    return object;
  }

  static Image& MakeImage(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
    return MakeBox(parent, name, centre, size).AddComponent<Image>();
  }

  // A button that writes its name into `clicks` when it is clicked.
  Button& MakeButton(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size = {100, 100}) {
    // The image gives the button an area that can be hit; Button goes on the same object.
    auto& button = MakeImage(parent, name, centre, size).Object().AddComponent<Button>();
    // The name is captured by value, since the parameter may refer to a temporary that is gone by
    // the time of the click. This listener is added first, so it runs before those that a case
    // adds to the same button.
    button.onClick.AddListener([this, name] { clicks.push_back(name); });
    return button;
  }

  TestWorld game;
  std::vector<std::string> clicks;
};

// ---- buttons ------------------------------------------------------------------------------

TEST_F(UiTest, TapRunsTheListenersInOrderWithTheirBoundArguments) {
  SceneObject& canvas = MakeCanvas("Canvas");
  SceneObject& screen = world().CreateObject("ShopScreen");
  auto& shop = screen.AddComponent<ShopScreen>();
  Button& buy = MakeButton(canvas, "Buy", {300, 300});
  // Persistent and code listeners are added in turn on purpose: they share one order, and the code
  // listener must be heard between the two messages.
  buy.onClick.AddPersistentListener(&screen, "Open", std::string("Brushes"));
  buy.onClick.AddListener([&] { shop.heard.push_back("code"); });
  buy.onClick.AddPersistentListener(&screen, "Buy", 150);
  // The bound argument is a reference to the button's own object, which ShopScreen writes down by
  // name as "pick Buy".
  buy.onClick.AddPersistentListener(&screen, "Pick", Ref<SceneObject>(&buy.Object()));

  game.Press({300, 300});
  EXPECT_TRUE(OverUi());
  EXPECT_TRUE(shop.heard.empty()) << "a click waits for the finger to lift";
  game.Release({300, 300});
  EXPECT_EQ(shop.heard, (std::vector<std::string>{"open Brushes", "code", "buy 150", "pick Buy"}));
  EXPECT_EQ(clicks, std::vector<std::string>{"Buy"});
  // Further frames without a finger must not repeat the click.
  game.Frames(3);
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_EQ(DebugLog::Count(LogLevel::Error), 0u);
}

// Three listeners fail in different ways: one throws, one has a destroyed target and one names an
// unknown message. The helper's listener runs before them and "last" after them, so both names in
// `clicks` show that no failure ended the round.
TEST_F(UiTest, AFailingListenerIsLoggedWithTheButtonAndTheRestStillRun) {
  testing_support::ExpectErrorLines({
      "Exception in a listener of Button on 'Canvas/Panel/Play': index 7 of 3",
      "The target of 'Open' bound to Button on 'Canvas/Panel/Play' is missing",
      "Message 'NoSuchMethod' on 'ShopScreen' has no receiver",
  });
  SceneObject& canvas = MakeCanvas("Canvas");
  SceneObject& panel = canvas.CreateChild("Panel");
  SceneObject& gone = world().CreateObject("Gone");
  SceneObject& screen = world().CreateObject("ShopScreen");
  screen.AddComponent<ShopScreen>();
  Button& play = MakeButton(panel, "Play", {300, 300});
  play.onClick.AddListener([] { throw std::out_of_range("index 7 of 3"); });
  play.onClick.AddPersistentListener(&gone, "Open", std::string("Shop"));
  play.onClick.AddPersistentListener(&screen, "NoSuchMethod");
  play.onClick.AddListener([this] { clicks.push_back("last"); });
  // The target is destroyed after it was bound, and a frame passes so that it is gone when the tap
  // comes.
  world().Destroy(gone);
  game.Frames(1);

  game.Tap({300, 300});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "last"}));
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "Canvas/Panel/Play"));
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "index 7 of 3"));
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "'Open'"));
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "NoSuchMethod"));
}

TEST_F(UiTest, ListenersAddedOrRemovedDuringAClickTakeEffectNextTime) {
  SceneObject& canvas = MakeCanvas("Canvas");
  Button& button = MakeButton(canvas, "Once", {300, 300});
  // The listener clears the list that is being run, itself included, and then still uses its
  // captures. The event therefore has to keep the running listener alive until it returns.
  button.onClick.AddListener([&] {
    button.onClick.RemoveListeners();
    button.onClick.AddListener([this] { clicks.push_back("added"); });
  });
  game.Tap({300, 300});
  // The helper's listener had already run and the one added during the click must wait. The second
  // tap adds only "added", as the helper's listener is gone by then; "Once" in the second
  // comparison is left from the first tap.
  EXPECT_EQ(clicks, std::vector<std::string>{"Once"});
  game.Tap({300, 300});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Once", "added"}));
}

struct BlockCase {
  const char* name;
  // Applied to the front button after both buttons are built, and before the press.
  std::function<void(Button& front)> block;
  bool frontClicks;
  bool backClicks;
};

// A button that may not act still swallows the press: the one behind it must not click
// either, or a locked panel would let taps through to whatever lies under it.
TEST_F(UiTest, ALockedButtonSwallowsThePressWithoutClicking) {
  // The groups go on the front button's parent, the panel, so the back button, which hangs
  // directly on the canvas, is not affected. A group faded to nothing still holds the press back;
  // only switching off its raycast blocking lets the touch reach the button behind.
  const std::vector<BlockCase> cases = {
      {"usable", [](Button&) {}, true, false},
      {"not interactable", [](Button& front) { front.SetInteractable(false); }, false, false},
      {"locked group", [](Button& front) { front.Object().Parent()->AddComponent<engine::UiGroup>().SetInteractable(false); },
       false, false},
      {"faded group", [](Button& front) { front.Object().Parent()->AddComponent<engine::UiGroup>().SetAlpha(0.0f); }, false,
       false},
      {"group letting touches through",
       [](Button& front) { front.Object().Parent()->AddComponent<engine::UiGroup>().SetBlocksRaycasts(false); }, false,
       true},
  };
  for (const BlockCase& c : cases) {
    SCOPED_TRACE(c.name);
    clicks.clear();
    SceneObject& canvas = MakeCanvas("Canvas");
    MakeButton(canvas, "Back", {300, 300});
    SceneObject& panel = canvas.CreateChild("Panel");
    Button& front = MakeButton(panel, "Front", {300, 300});
    c.block(front);

    game.Press({300, 300});
    // True in all five cases: even when the group lets the touch through, it lands on the back
    // button.
    EXPECT_TRUE(OverUi());
    game.Release({300, 300});
    std::vector<std::string> expected;
    if (c.frontClicks) expected.push_back("Front");
    if (c.backClicks) expected.push_back("Back");
    EXPECT_EQ(clicks, expected);
    // The next pass builds its buttons at the same point, so this canvas has to be gone first; the
    // frame after Destroy sees to that.
    world().Destroy(canvas);
    game.Frames(1);
  }
}

TEST_F(UiTest, ControlsGiveTheirTintAndGroupAlphaToTheirGraphic) {
  SceneObject& canvas = MakeCanvas("Canvas");
  auto& group = canvas.AddComponent<engine::UiGroup>();
  group.SetAlpha(0.5f);
  Button& button = MakeButton(canvas, "Tinted", {300, 300});
  Image& image = *button.GetComponent<Image>();
  image.color = Color(1.0f, 0.5f, 0.0f, 0.8f);

  // The group's alpha multiplies the image's own: 0.8 * 0.5 = 0.4. The colour channels are
  // untouched.
  EXPECT_TRUE(image.DrawColor().NearlyEquals({1.0f, 0.5f, 0.0f, 0.4f}, 1e-5f));
  game.Press({300, 300});
  EXPECT_TRUE(button.IsPressed());
  // The tint is a further factor on top of the colour and the group's alpha, and it applies only
  // while the button is held.
  EXPECT_TRUE(image.DrawColor().NearlyEquals(Color(1.0f, 0.5f, 0.0f, 0.4f) * button.pressedTint, 1e-5f));
  game.Release({300, 300});
  EXPECT_FALSE(button.IsPressed());
  button.SetInteractable(false);
  // `image.color` itself is not rewritten by the controls; the tint is applied when DrawColor is
  // asked for, so the expected value starts again from the original colour.
  const Color disabled = Color(1.0f, 0.5f, 0.0f, 0.8f) * button.disabledTint;
  EXPECT_TRUE(image.DrawColor().NearlyEquals(disabled.WithAlpha(disabled.a * 0.5f), 1e-5f));

  // A button can tint a graphic on another object, such as the icon it holds.
  Image& icon = MakeImage(button.Object(), "Icon", {50, 50}, {40, 40});
  // Moving the tint to the icon must also release the old target: the button is still disabled,
  // yet its own image goes back to an untinted alpha of 0.4. The icon is white, so its colour is
  // the tint alone, with the canvas's group alpha applied as well.
  button.SetTargetGraphic(&icon);
  EXPECT_TRUE(icon.DrawColor().NearlyEquals(button.disabledTint.WithAlpha(button.disabledTint.a * 0.5f), 1e-5f));
  EXPECT_TRUE(image.DrawColor().NearlyEquals(Color(1.0f, 0.5f, 0.0f, 0.4f), 1e-5f));
}

// ---- which element takes the press ------------------------------------------------------

struct TouchPath {
  const char* name;
  std::vector<Vec2> points;  // press at the first, move through the rest, release at the last
  std::vector<std::string> expected;
};

TEST_F(UiTest, OnlyAPressAndReleaseOnTheSameButtonClicks) {
  SceneObject& canvas = MakeCanvas("Canvas");
  MakeButton(canvas, "A", {200, 200});
  MakeButton(canvas, "B", {500, 200});
  const Vec2 a{200, 200}, b{500, 200}, empty{800, 800};
  // The first and last points decide. Passing over B or empty space in between does not spoil a
  // press that ends on A again, and a finger that only arrives at A does not click it.
  const std::vector<TouchPath> paths = {
      {"tap on A", {a}, {"A"}},
      {"press A, release B", {a, b}, {}},
      {"press B, release A", {b, a}, {}},
      {"press outside, release on A", {empty, a}, {}},
      {"press A, wander off and come back", {a, b, empty, a}, {"A"}},
      {"press A, release outside", {a, empty}, {}},
  };
  for (const TouchPath& path : paths) {
    SCOPED_TRACE(path.name);
    clicks.clear();
    game.Drag(path.points);
    // A frame after the release keeps one path's finger from running into the next path's press.
    game.Frames(1);
    EXPECT_EQ(clicks, path.expected);
  }
}

TEST_F(UiTest, TheTopmostElementTakesThePress) {
  // Made first but sorted above the other canvas.
  SceneObject& overlay = MakeCanvas("Overlay", 5);
  SceneObject& canvas = MakeCanvas("Canvas", 0);
  MakeButton(overlay, "OverlayButton", {800, 1500});
  MakeButton(canvas, "Under", {800, 1500});
  // Back covers x from 150 to 250 and Front from 210 to 310. At 230 both lie under the finger,
  // while 170 is on Back alone.
  MakeButton(canvas, "Back", {200, 200});
  MakeButton(canvas, "Front", {260, 200});
  // The parent covers 450 to 750 on both axes. The child's centre is measured from the parent's
  // lower left corner, 450 + 250 = 700, so it covers 650 to 750 and leaves 550 to the parent.
  Button& parent = MakeButton(canvas, "Parent", {600, 600}, {300, 300});
  MakeButton(parent.Object(), "Child", {250, 250});
  Button& holder = MakeButton(canvas, "Holder", {200, 1000});
  // The icon lies in the middle of the holder, directly under the tap, but has no button of its
  // own; the press passes up to the object that has one.
  MakeImage(holder.Object(), "Icon", {50, 50}, {60, 60});
  MakeButton(canvas, "Labelled", {600, 1000});
  // The caption is made after the button and is larger, so it would win the tap if labels caught
  // touches.
  auto& label = MakeBox(canvas, "Caption", {600, 1000}, {200, 200}).AddComponent<engine::TextLabel>();
  label.text = "Play";

  struct Case {
    Vec2 point;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {{800, 1500}, "OverlayButton"},  // higher sort order
      {{230, 200}, "Front"},           // later sibling
      {{170, 200}, "Back"},            // only the back one is here
      {{550, 550}, "Parent"},          // the parent outside its child
      {{700, 700}, "Child"},           // a child over its parent
      {{200, 1000}, "Holder"},         // an icon presses the button that holds it
      {{600, 1000}, "Labelled"},       // a label lets the press through
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    clicks.clear();
    game.Tap(c.point);
    EXPECT_EQ(clicks, std::vector<std::string>{c.expected});
  }

  // The hit test can be asked without a finger on the screen; it gives the object hit, or null
  // where nothing lies.
  EXPECT_EQ(world().Module<engine::UiModule>().HitTest({230, 200}), world().FindObject("Canvas")->FindChild("Front"));
  EXPECT_EQ(world().Module<engine::UiModule>().HitTest({1000, 100}), nullptr);

  // The renderer draws in the same order as touches are caught, back to front.
  const auto elements = world().Module<engine::UiModule>().Elements();
  std::vector<std::string> order;
  for (const auto& element : elements) order.push_back(element.graphic->Object().Name());
  EXPECT_EQ(order, (std::vector<std::string>{"Under", "Back", "Front", "Parent", "Child", "Holder", "Icon", "Labelled",
                                             "Caption", "OverlayButton"}));
}

struct HideCase {
  const char* name;
  std::function<void(Button& front, SceneObject& panel)> hide;
};

TEST_F(UiTest, HiddenElementsCatchNothing) {
  SceneObject& canvas = MakeCanvas("Canvas");
  MakeButton(canvas, "Back", {300, 300});
  // The panel covers the whole canvas, so its lower left corner is the canvas's and (300, 300)
  // inside it falls exactly on the back button. It has no image and so catches nothing itself.
  SceneObject& panel = MakeBox(canvas, "Panel", {540, 960}, {1080, 1920});
  Button& front = MakeButton(panel, "Front", {300, 300});
  // The list hides the front button in different ways: through its panel, its own object, its
  // image, the raycast flag or a canvas in between. In each case the tap has to reach the back
  // button instead of being swallowed.
  const std::vector<HideCase> cases = {
      {"inactive panel", [](Button&, SceneObject& p) { p.SetActive(false); }},
      {"inactive button", [](Button& f, SceneObject&) { f.Object().SetActive(false); }},
      {"disabled image", [](Button& f, SceneObject&) { f.GetComponent<Image>()->SetEnabled(false); }},
      {"not a raycast target", [](Button& f, SceneObject&) { f.GetComponent<Image>()->raycastTarget = false; }},
      {"disabled nested canvas", [](Button&, SceneObject& p) { p.AddComponent<Canvas>().SetEnabled(false); }},
  };
  for (const HideCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.hide(front, panel);
    clicks.clear();
    game.Tap({300, 300});
    EXPECT_EQ(clicks, std::vector<std::string>{"Back"});

    // Shown again, the front button takes the press once more.
    panel.SetActive(true);
    // Everything is switched back on, whichever case ran, so that the loop needs no undo step of
    // its own for each case.
    front.Object().SetActive(true);
    front.GetComponent<Image>()->SetEnabled(true);
    front.GetComponent<Image>()->raycastTarget = true;
    // Only the last case adds a canvas to the panel. It must go, or the front button would stay
    // hidden; the frame lets the removal take effect before the tap.
    if (auto* nested = panel.GetComponent<Canvas>()) world().Destroy(*nested);
    game.Frames(1);
    clicks.clear();
    game.Tap({300, 300});
    EXPECT_EQ(clicks, std::vector<std::string>{"Front"});
  }

  // With the whole canvas off there is no back button to fall through to, so the press is not over
  // the interface at all.
  canvas.GetComponent<Canvas>()->SetEnabled(false);
  clicks.clear();
  game.Press({300, 300});
  EXPECT_FALSE(OverUi());
  game.Release({300, 300});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiTest, PointerOverUiOnlyOverARaycastTarget) {
  SceneObject& canvas = MakeCanvas("Canvas");
  MakeImage(canvas, "Backdrop", {200, 200}, {200, 200});
  MakeBox(canvas, "Caption", {600, 200}, {200, 200}).AddComponent<engine::TextLabel>().text = "DAY  1";
  MakeBox(canvas, "Holder", {900, 200}, {100, 100});  // a box with nothing drawn

  // No finger is down yet, so nothing can be over the interface.
  EXPECT_FALSE(OverUi());
  game.Press({200, 200});
  EXPECT_TRUE(OverUi());
  game.Frames(1);
  EXPECT_TRUE(OverUi()) << "set again every frame the finger stays";
  // The answer follows the finger's present place, not the place of the press: over a label or a
  // bare box it turns false while the finger is still down.
  game.MoveTo({600, 200});
  EXPECT_FALSE(OverUi());
  game.MoveTo({900, 200});
  EXPECT_FALSE(OverUi());
  game.Release({900, 200});
  game.Frames(1);
  EXPECT_FALSE(OverUi());

  // Any finger over a target counts, not only the first one.
  game.Press({700, 1500}, 0);
  // Finger 0 rests on an empty spot while finger 1 is on the backdrop, so the answer depends on
  // looking past the first finger.
  game.Press({200, 200}, 1);
  EXPECT_TRUE(OverUi());
  game.Release({200, 200}, 1);
  game.Frames(1);
  EXPECT_FALSE(OverUi());
}

TEST_F(UiTest, PointerHooksReachTheComponentsOfTheElementHit) {
  testing_support::ExpectErrorLines({
      "Exception in OnPointerDown of PointerProbe on 'Canvas/Pad': probe lost its paw",
  });
  SceneObject& canvas = MakeCanvas("Canvas");
  Image& pad = MakeImage(canvas, "Pad", {400, 400}, {400, 400});
  // The failing probe is added before the other, so its exception comes first and would cost the
  // second probe its hook if it were not caught for each component.
  auto& failing = pad.Object().AddComponent<PointerProbe>();
  failing.failOnDown = true;
  auto& probe = pad.Object().AddComponent<PointerProbe>();

  // The step to (304, 300) is 4 pixels, under the drag threshold, and sends no hook. The steps to
  // (340, 310) and (360, 330) send one drag each, which makes two drags from three moves.
  game.Drag({{300, 300}, {304, 300}, {340, 310}, {360, 330}});
  // The click arrives even after a drag, because the finger went down and up on the same pad and
  // no scroll view claimed it.
  EXPECT_EQ(probe.heard, (std::vector<std::string>{"down", "drag", "drag", "up", "click"}));
  EXPECT_EQ(failing.heard, probe.heard) << "a failing hook skips only itself";
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "OnPointerDown"));
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "probe lost its paw"));
  // The first drag covers the whole way from the press, including the part under the threshold.
  EXPECT_EQ(probe.events[1].delta, Vec2(40, 10));
  // From the second drag on, the delta is the step since the last one: (360, 330) less (340, 310).
  EXPECT_EQ(probe.events[2].delta, Vec2(20, 20));
  EXPECT_EQ(probe.events[3].position, Vec2(360, 330));
  for (const PointerEvent& event : probe.events) {
    // `pressObject` stays the object first pressed through the drag, lift and click events too.
    EXPECT_EQ(event.fingerId, 0);
    EXPECT_EQ(event.pressObject.Get(), &pad.Object());
  }
}

TEST_F(UiTest, EachFingerIsFollowedOnItsOwn) {
  SceneObject& canvas = MakeCanvas("Canvas");
  MakeButton(canvas, "Left", {200, 200});
  MakeButton(canvas, "Right", {800, 200});
  game.Press({200, 200}, 0);
  game.Press({800, 200}, 1);
  // Finger 1 completes its click while finger 0 still holds the left button, so neither press may
  // replace the other.
  game.Release({800, 200}, 1);
  EXPECT_EQ(clicks, std::vector<std::string>{"Right"});
  game.Release({800, 200}, 0);  // finger 0 lifts over the other button
  EXPECT_EQ(clicks, std::vector<std::string>{"Right"});
}

// ---- layout -------------------------------------------------------------------------------

TEST_F(UiTest, CanvasScaleFollowsTheScreenAgainstTheReference) {
  testing_support::ExpectErrorLines({
      "Canvas: ignored a non-finite match weight for 'Canvas'",
      "Canvas: ignored the reference resolution 0.000000x1920.000000 for 'Canvas'",
      "Canvas: ignored the reference resolution nanx1920.000000 for 'Canvas'",
      "Canvas: ignored the scale -1.000000 for 'Canvas'",
  });
  struct Case {
    int width, height;
    float match;
    float expected;
  };
  // The scale blends the ratios of screen to reference, with match 0 taking the width and 1 the
  // height. For 2160x1920 the ratios are 2 and 1, and halfway gives the square root of 2, not 1.5.
  // For 2160x960 they are 2 and 0.5, which cancel out to 1.
  const std::vector<Case> cases = {
      {1080, 1920, 0.5f, 1.0f},  {540, 960, 0.5f, 0.5f},          {2160, 1920, 0.0f, 2.0f},
      {2160, 1920, 1.0f, 1.0f},  {2160, 1920, 0.5f, std::sqrt(2.0f)}, {2160, 960, 0.5f, 1.0f},
  };
  Canvas& canvas = *MakeCanvas("Canvas").GetComponent<Canvas>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match));
    world().Platform().SetScreenSize(c.width, c.height);
    canvas.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas.ScaleFactor(), c.expected, 1e-5f);
    // The canvas covers the screen whatever its scale; the scale changes only the size of its
    // units.
    ExpectRect(canvas.Placement().rect, {0, 0, float(c.width), float(c.height)});
  }
  // In this mode the constant alone counts, so the last screen size set by the loop has no
  // influence on the 3.
  canvas.SetScaling(engine::CanvasScaling::ConstantPixelSize);
  canvas.SetConstantScale(3.0f);
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 3.0f);

  // A finite weight outside 0..1 is clamped to the nearer end; only a non-finite one is refused.
  canvas.SetMatchWidthOrHeight(7.0f);
  EXPECT_FLOAT_EQ(canvas.MatchWidthOrHeight(), 1.0f);
  // Each refused call must log exactly one error and leave its value alone. The checks after the
  // loop read back what was set before it.
  for (auto refuse : std::vector<std::function<void()>>{
           [&] { canvas.SetMatchWidthOrHeight(kNaN); },
           [&] { canvas.SetReferenceResolution({0.0f, 1920.0f}); },
           [&] { canvas.SetReferenceResolution({kNaN, 1920.0f}); },
           [&] { canvas.SetConstantScale(-1.0f); },
       }) {
    DebugLog::Clear();
    refuse();
    EXPECT_EQ(DebugLog::Count(LogLevel::Error), 1u);
  }
  EXPECT_FLOAT_EQ(canvas.MatchWidthOrHeight(), 1.0f);
  EXPECT_EQ(canvas.ReferenceResolution(), Vec2(1080, 1920));
  EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 3.0f);
}

TEST_F(UiTest, BoxesFollowAnchorsAndPivotAtEveryScreenSize) {
  testing_support::ExpectErrorLines({
      "RectBox: ignored a non-finite position for 'Canvas/Counter'",
      "RectBox: ignored a non-finite size for 'Canvas/Counter'",
  });
  SceneObject& canvas = MakeCanvas("Canvas");
  // The coin counter in the top right corner.
  SceneObject& counter = canvas.CreateChild("Counter");
  auto& corner = counter.AddComponent<RectBox>();
  // Both anchors and the pivot are the top right corner, so the offset (-20, -30) puts the box's
  // own corner at (1060, 1890). Taking off its size of 200x100 gives the expected (860, 1790).
  corner.SetAnchors({1, 1}, {1, 1});
  corner.SetPivot({1, 1});
  corner.SetAnchoredPosition({-20, -30});
  corner.SetSizeDelta({200, 100});
  counter.AddComponent<Button>().onClick.AddListener([this] { clicks.push_back("Counter"); });
  counter.AddComponent<Image>();
  // A bottom panel stretched over the lower half with a margin.
  SceneObject& panel = canvas.CreateChild("Panel");
  auto& stretched = panel.AddComponent<RectBox>();
  // The anchors span 1080x960 units and the negative delta takes 40 off each side length, 20 at
  // either edge.
  stretched.SetAnchors({0, 0}, {1, 0.5f});
  stretched.SetSizeDelta({-40, -40});
  // A badge centred in the panel, scaled up about its pivot by a pulse.
  SceneObject& badge = panel.CreateChild("Badge");
  auto& centred = badge.AddComponent<RectBox>();
  centred.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // With the pivot in its lower left corner, the badge begins at the panel's centre, (540, 480),
  // and grows from there: scale 2 turns 100x50 into 200x100.
  centred.SetPivot({0, 0});
  centred.SetSizeDelta({100, 50});
  badge.transform.SetLocalScale({2, 2, 1});
  auto& caption = badge.AddComponent<engine::TextLabel>();
  // The font size goes through the same scales as the box: 30 * 2 = 60 pixels on the full screen,
  // and 30 at half size.
  caption.SetFontSize(30);

  struct Case {
    int width, height;
    ScreenRect counter, panel, badge;
    int captionPixels;
  };
  // The second screen is half the first in both directions, so each expected number is halved.
  const std::vector<Case> cases = {
      {1080, 1920, {860, 1790, 200, 100}, {20, 20, 1040, 920}, {540, 480, 200, 100}, 60},
      {540, 960, {430, 895, 100, 50}, {10, 10, 520, 460}, {270, 240, 100, 50}, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    world().Platform().SetScreenSize(c.width, c.height);
    ExpectRect(corner.ScreenRectangle(), c.counter);
    ExpectRect(stretched.ScreenRectangle(), c.panel);
    ExpectRect(centred.ScreenRectangle(), c.badge);
    EXPECT_EQ(caption.DrawPixelSize(), c.captionPixels);
    // Touches use the same layout.
    clicks.clear();
    game.Tap({c.counter.x + c.counter.width * 0.5f, c.counter.y + c.counter.height * 0.5f});
    EXPECT_EQ(clicks, std::vector<std::string>{"Counter"});
  }

  // The size in units, whatever the anchors.
  world().Platform().SetScreenSize(1080, 1920);
  // The size is the anchor span plus the delta: 1080 - 40 = 1040 and 960 - 40 = 920.
  EXPECT_EQ(stretched.Size(), Vec2(1040, 920));
  // SetSize works back to the delta, 1000 - 1080 = -80 and 500 - 960 = -460, and the box stays
  // centred on (540, 480).
  stretched.SetSize({1000, 500});
  EXPECT_EQ(stretched.SizeDelta(), Vec2(-80, -460));
  ExpectRect(stretched.ScreenRectangle(), {40, 230, 1000, 500});

  DebugLog::Clear();
  corner.SetAnchoredPosition({kNaN, 0});
  // The width alone would be acceptable, but a pair is taken or refused as a whole, so the old
  // width of 200 stays too.
  corner.SetSizeDelta({0, std::numeric_limits<float>::infinity()});
  EXPECT_EQ(DebugLog::Count(LogLevel::Error), 2u);
  EXPECT_EQ(corner.AnchoredPosition(), Vec2(-20, -30));
  EXPECT_EQ(corner.SizeDelta(), Vec2(200, 100));

  // A box squeezed past nothing covers nothing and catches nothing.
  corner.SetSizeDelta({-300, 100});
  // The negative width is cut to 0 for the rectangle. The tap that follows lies inside the
  // counter's former area, which must no longer react.
  EXPECT_EQ(corner.ScreenRectangle().width, 0.0f);
  clicks.clear();
  game.Tap({1059, 1850});
  EXPECT_TRUE(clicks.empty());
}

// ---- images -------------------------------------------------------------------------------

TEST_F(UiTest, FillAmountIsClampedAndShapesTheFilledQuad) {
  testing_support::ExpectErrorLines({"Image: ignored a non-finite fill amount for 'Canvas/ItemFill'"});
  SceneObject& canvas = MakeCanvas("Canvas");
  Image& bar = MakeImage(canvas, "ItemFill", {300, 300}, {400, 100});
  struct Case {
    float amount;
    float expected;
    bool refused;
  };
  // Finite amounts are clamped to 0..1 without an error. NaN and infinity are refused instead,
  // even negative infinity, which clamping would have turned into 0.
  const std::vector<Case> cases = {
      {0.25f, 0.25f, false}, {-0.5f, 0.0f, false}, {1.5f, 1.0f, false}, {1.0f, 1.0f, false},
      {kNaN, 1.0f, true},    {-std::numeric_limits<float>::infinity(), 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    DebugLog::Clear();
    // Starts from a known 1, so that a refused amount can be told by the value staying there.
    bar.SetFillAmount(1.0f);
    bar.SetFillAmount(c.amount);
    EXPECT_FLOAT_EQ(bar.FillAmount(), c.expected);
    EXPECT_EQ(DebugLog::Contains(LogLevel::Error, "Canvas/ItemFill"), c.refused);
  }

  bar.SetFillAmount(0.25f);
  bar.fillMethod = engine::FillMethod::Horizontal;
  engine::SpriteQuad quad = bar.FilledQuad();
  // The box spans 100 to 500 across and 250 to 350 up. A quarter of its width is 100 pixels, and
  // the texture range is cut by the same share, so the sprite is cropped and not squeezed.
  ExpectRect(quad.rect, {100, 250, 100, 100});
  EXPECT_EQ(quad.uvMin, Vec2(0, 0));
  EXPECT_EQ(quad.uvMax, Vec2(0.25f, 1));
  bar.fillMethod = engine::FillMethod::Vertical;
  quad = bar.FilledQuad();
  ExpectRect(quad.rect, {100, 250, 400, 25});
  // The fill grows from the bottom of the screen while v counts from the sprite's top, so the
  // lowest quarter is v from 0.75 to 1.
  EXPECT_EQ(quad.uvMin, Vec2(0, 0.75f));  // the bottom rows of the sprite
  EXPECT_EQ(quad.uvMax, Vec2(1, 1));
  bar.fillMethod = engine::FillMethod::Radial;
  // A radial fill is no rectangle, so the quad stays whole and does not reflect the amount.
  ExpectRect(bar.FilledQuad().rect, {100, 250, 400, 100});
}

TEST_F(UiTest, ImagesKeepTheirSpriteShapeAndTakeItsSize) {
  testing_support::ExpectErrorLines({"Image: 'Canvas/Blank' needs a sprite and a RectBox to take its native size"});
  SceneObject& canvas = MakeCanvas("Canvas");
  Image& icon = MakeImage(canvas, "Icon", {300, 300}, {100, 100});
  icon.preserveAspect = true;
  // Without a sprite there is no shape to keep, so the image fills its box.
  ExpectRect(icon.DrawRect(), {250, 250, 100, 100});
  icon.sprite = engine::Texture::Solid(200, 100, Color::Red);
  // The 2:1 sprite is fitted into the square box: 100 wide, 50 high and centred, which moves its
  // lower edge from 250 to 275.
  ExpectRect(icon.DrawRect(), {250, 275, 100, 50});
  // Only the drawn rectangle shrinks; the box used for layout keeps its size.
  ExpectRect(icon.ScreenRectangle(), {250, 250, 100, 100});
  icon.SetNativeSize();
  // The box takes the sprite's 200x100 units about its centre at (300, 300), so the fitted picture
  // now fills it exactly.
  ExpectRect(icon.DrawRect(), {200, 250, 200, 100});

  DebugLog::Clear();
  MakeImage(canvas, "Blank", {0, 0}, {10, 10}).SetNativeSize();
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "Canvas/Blank"));
}

// ---- sliders, toggles, scroll views ----------------------------------------------------

TEST_F(UiTest, SliderFollowsTheFingerAndReportsOnlyChanges) {
  testing_support::ExpectErrorLines({
      "Slider: ignored a non-finite value for 'Canvas/Age'",
      "Slider: ignored the range 5.000000..1.000000 for 'Canvas/Age'",
  });
  SceneObject& canvas = MakeCanvas("Canvas");
  auto& slider = MakeImage(canvas, "Age", {300, 100}, {400, 50}).Object().AddComponent<engine::Slider>();
  SceneObject& fill = slider.Object().CreateChild("Fill");
  // The slider shows its value by moving anchors: the fill's upper anchor, and both anchors of the
  // handle, follow the share of the range covered.
  slider.SetFillBox(&fill.AddComponent<RectBox>());
  SceneObject& handle = slider.Object().CreateChild("Handle");
  slider.SetHandleBox(&handle.AddComponent<RectBox>());
  slider.SetRange(0, 10);
  slider.SetWholeNumbers(true);
  std::vector<float> heard;
  slider.onValueChanged.AddListener([&](float value) { heard.push_back(value); });

  game.Press({300, 100});
  // The slider spans x from 100 to 500, so a press at 300 is halfway along the range 0..10. The
  // press alone sets the value, before the finger moves or lifts.
  EXPECT_FLOAT_EQ(slider.Value(), 5.0f);
  game.MoveTo({418, 100});  // 7.95 rounds to 8
  game.MoveTo({420, 100});  // still 8: nobody is told
  game.MoveTo({900, 100});  // past the end
  game.Release({900, 100});
  // Four positions give three reports, because 418 and 420 both round to 8. At 900 the value stops
  // at the end of the range.
  EXPECT_EQ(heard, (std::vector<float>{5, 8, 10}));
  EXPECT_EQ(fill.GetComponent<RectBox>()->AnchorMax().x, 1.0f);

  heard.clear();
  DebugLog::Clear();
  slider.SetValue(kNaN);
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "Canvas/Age"));
  // 12 is clamped to 10, which is already the value, so nobody is told. The quiet call after it
  // does change the value, to 3, and must still not be heard.
  slider.SetValue(12);
  slider.SetValueWithoutNotify(3.2f);
  EXPECT_FLOAT_EQ(slider.Value(), 3.0f);
  // The fill and handle follow a quiet change too: 3 out of 0..10 puts the anchors at 0.3.
  EXPECT_FLOAT_EQ(fill.GetComponent<RectBox>()->AnchorMax().x, 0.3f);
  EXPECT_FLOAT_EQ(handle.GetComponent<RectBox>()->AnchorMin().x, 0.3f);
  EXPECT_FLOAT_EQ(handle.GetComponent<RectBox>()->AnchorMax().x, 0.3f);
  EXPECT_TRUE(heard.empty());

  DebugLog::Clear();
  slider.SetRange(5, 1);
  EXPECT_EQ(DebugLog::Count(LogLevel::Error), 1u);
  // The value 3 falls below the new range and is moved up to 4. That is a real change, so the
  // listener hears it.
  slider.SetRange(4, 6);
  EXPECT_EQ(heard, std::vector<float>{4});

  slider.SetInteractable(false);
  game.Tap({120, 100});
  EXPECT_FLOAT_EQ(slider.Value(), 4.0f);
}

TEST_F(UiTest, SliderDirectionsPutTheLowEndWhereTheySay) {
  SceneObject& canvas = MakeCanvas("Canvas");
  auto& slider = MakeImage(canvas, "Volume", {500, 500}, {200, 200}).Object().AddComponent<engine::Slider>();
  struct Case {
    engine::SliderDirection direction;
    Vec2 press;
    float expected;
  };
  // The box covers 400 to 600 on both axes. A press at x = 450 is a quarter of the way from the
  // left, hence three quarters from the right; y = 420 is a tenth from the bottom and nine tenths
  // from the top.
  const std::vector<Case> cases = {
      {engine::SliderDirection::LeftToRight, {450, 500}, 0.25f},
      {engine::SliderDirection::RightToLeft, {450, 500}, 0.75f},
      {engine::SliderDirection::BottomToTop, {500, 420}, 0.1f},
      {engine::SliderDirection::TopToBottom, {500, 420}, 0.9f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    slider.SetDirection(c.direction);
    game.Tap(c.press);
    EXPECT_NEAR(slider.Value(), c.expected, 1e-5f);
  }
}

TEST_F(UiTest, TogglesFlipOnClickAndAGroupKeepsOneOn) {
  SceneObject& canvas = MakeCanvas("Canvas");
  auto& group = canvas.AddComponent<engine::ToggleGroup>();
  std::vector<std::string> heard;
  std::vector<engine::Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    const std::string name = std::string(1, static_cast<char>('A' + i));
    Image& back = MakeImage(canvas, name, {200.0f + 200.0f * i, 200}, {100, 100});
    auto& toggle = back.Object().AddComponent<engine::Toggle>();
    toggle.SetCheckmark(&MakeImage(back.Object(), "Check", {50, 50}, {40, 40}));
    toggle.SetGroup(&group);
    // The name is copied into the listener because the loop's variable ends with each pass, while
    // `heard` lives as long as the case and is captured by reference.
    toggle.onValueChanged.AddListener([&heard, name](bool on) { heard.push_back(name + (on ? " on" : " off")); });
    toggles.push_back(&toggle);
  }
  // The checkmark is hidden without a tap, so it agrees with the toggle's state from the start.
  EXPECT_FALSE(toggles[0]->Checkmark()->Enabled());

  game.Tap({200, 200});
  game.Tap({400, 200});
  // The toggle that loses its place is reported off before the new one is reported on.
  EXPECT_EQ(heard, (std::vector<std::string>{"A on", "A off", "B on"}));
  EXPECT_EQ(group.ActiveToggle(), toggles[1]);
  EXPECT_FALSE(toggles[0]->Checkmark()->Enabled());
  EXPECT_TRUE(toggles[1]->Checkmark()->Enabled());

  heard.clear();
  // Tapping the toggle that is already on would leave the group without a choice, so nothing
  // changes and nothing is reported until `allowSwitchOff` is set.
  game.Tap({400, 200});
  EXPECT_TRUE(heard.empty()) << "the group keeps its choice";
  group.allowSwitchOff = true;
  game.Tap({400, 200});
  EXPECT_EQ(heard, std::vector<std::string>{"B off"});
  EXPECT_EQ(group.ActiveToggle(), nullptr);

  // Out of the group a toggle is a plain switch.
  heard.clear();
  // C leaves the group while all toggles are off. Switching it on afterwards must not turn A off,
  // and it can be switched off again by a tap.
  toggles[2]->SetGroup(nullptr);
  toggles[0]->SetIsOn(true);
  game.Tap({600, 200});
  game.Tap({600, 200});
  EXPECT_EQ(heard, (std::vector<std::string>{"A on", "C on", "C off"}));
  EXPECT_TRUE(toggles[0]->IsOn());
  EXPECT_EQ(group.Toggles().size(), 2u);
}

// Sets up a window covering 100 to 500 on both axes, with a list three times its height inside.
// The list can travel 1200 - 400 = 800 units, the number behind the normalised positions in the
// cases.
class ScrollViewTest : public UiTest {
 protected:
  ScrollViewTest() {
    SceneObject& canvas = MakeCanvas("Canvas");
    SceneObject& window = MakeImage(canvas, "Skins", {300, 300}, {400, 400}).Object();
    view = &window.AddComponent<engine::ScrollView>();
    // A list three windows tall, its top at the window's top.
    SceneObject& list = window.CreateChild("List");
    content = &list.AddComponent<RectBox>();
    // Anchored along the window's top edge with its pivot at its own top, the list's anchored y is
    // simply the distance scrolled, starting at 0.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1200});
    view->SetContent(content);
    // The list's lower left corner lies at (100, 500 - 1200) = (100, -700), so the button's centre
    // falls on (200, 400), inside the window near its top.
    MakeButton(list, "Brush", {100, 1100});
    view->onValueChanged.AddListener([this](Vec2 position) { positions.push_back(position); });
  }

  engine::ScrollView* view = nullptr;
  RectBox* content = nullptr;
  std::vector<Vec2> positions;
};

TEST_F(ScrollViewTest, DraggingMovesTheContentWithinItsBounds) {
  testing_support::ExpectErrorLines({"ScrollView: ignored a non-finite position for 'Canvas/Skins'"});
  // Vertically 1 means the top of the list and 0 its bottom end, so an unscrolled view reads 1.
  EXPECT_EQ(view->NormalizedPosition(), Vec2(0, 1));
  game.Drag({{300, 200}, {300, 260}, {300, 400}});
  EXPECT_EQ(content->AnchoredPosition(), Vec2(0, 200));
  // 200 of the 800 units have been scrolled: 1 - 200 / 800 = 0.75. Both moves of the drag are
  // reported.
  EXPECT_NEAR(view->NormalizedPosition().y, 0.75f, 1e-5f);
  ASSERT_EQ(positions.size(), 2u);
  EXPECT_NEAR(positions.back().y, 0.75f, 1e-5f);

  // The brush has scrolled out of the window: above it, it is cut off and catches nothing.
  game.Press({200, 600});
  // The list moved up by 200, which takes the brush to y = 600, beyond the window's top edge at
  // 500.
  EXPECT_FALSE(OverUi());
  game.Release({200, 600});
  EXPECT_TRUE(clicks.empty());

  // Sideways movement is ignored, and the list stops at its bottom end.
  game.Drag({{200, 150}, {400, 150}, {100, 490}, {100, 1500}});
  // The upward drag asks for more than the list has left and stops at 800, with x still 0.
  EXPECT_EQ(content->AnchoredPosition(), Vec2(0, 800));
  EXPECT_EQ(view->NormalizedPosition(), Vec2(0, 0));
  game.Drag({{300, 200}, {300, 1900}});
  // The drag before it pushed on past the end. None of that excess may be saved up, so 380 units
  // back give 800 - 380 = 420 at once.
  game.Drag({{300, 490}, {300, 110}});
  EXPECT_EQ(content->AnchoredPosition(), Vec2(0, 420));

  // Half of 800 is 400. The horizontal part has no effect because the list is exactly as wide as
  // the window.
  view->SetNormalizedPosition({0.3f, 0.5f});
  EXPECT_EQ(content->AnchoredPosition(), Vec2(0, 400));
  DebugLog::Clear();
  // The vertical 0 would be valid and would scroll to the end, but the NaN beside it refuses the
  // whole position.
  view->SetNormalizedPosition({kNaN, 0});
  EXPECT_TRUE(DebugLog::Contains(LogLevel::Error, "Canvas/Skins"));
  EXPECT_EQ(content->AnchoredPosition(), Vec2(0, 400));
}

TEST_F(ScrollViewTest, ADragThatScrollsDoesNotClickTheButtonItStartedOn) {
  // The brush button sits at the top left of the list, inside the window.
  game.Tap({200, 400});
  // A plain tap still reaches a button inside the list and leaves the view where it was, so no
  // position is reported.
  EXPECT_EQ(clicks, std::vector<std::string>{"Brush"});
  EXPECT_TRUE(positions.empty());

  clicks.clear();
  auto& brush = *world().FindObject("Canvas")->FindChild("Skins/List/Brush")->GetComponent<Button>();
  game.Press({200, 400});
  EXPECT_TRUE(brush.IsPressed());
  // 30 pixels are past the drag threshold. The view takes over the finger, so the button is let go
  // at once and lifting over it does not click.
  game.MoveTo({200, 430});
  EXPECT_FALSE(brush.IsPressed()) << "the scroll takes the finger";
  game.Release({200, 430});
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(content->AnchoredPosition(), Vec2(0, 30));

  // A shaky tap under the drag threshold is still a tap.
  game.Drag({{200, 440}, {203, 444}});
  // The brush has moved up by 30 with the list, to (200, 430), so the tap at y = 440 is on it. The
  // finger travels 5 pixels, too little to scroll.
  EXPECT_EQ(clicks, std::vector<std::string>{"Brush"});
}


TEST_F(UiTest, TheCurrentSelectionIsTheButtonTheLastClickWentTo) {
  SceneObject& canvas = MakeCanvas("Canvas");
  Button& a = MakeButton(canvas, "A", {200, 200});
  MakeButton(canvas, "B", {500, 200});
  auto& ui = game.World().Module<engine::UiModule>();
  SceneObject* heardDuringClick = nullptr;
  // Reads the selection from inside the click, because listeners may ask which button they were
  // called for; it has to be set before they run.
  a.onClick.AddListener([&] { heardDuringClick = ui.CurrentSelection(); });
  EXPECT_EQ(ui.CurrentSelection(), nullptr) << "nothing before the first click";

  // A path with a single point is a press and a release in the same place, which is a tap.
  game.Drag({{200, 200}});
  game.Frames(1);
  EXPECT_EQ(ui.CurrentSelection(), &a.Object());
  EXPECT_EQ(heardDuringClick, &a.Object()) << "a listener already sees its own button";

  // The press goes down on B and lifts over empty space. The selection follows completed clicks
  // and not presses, so it stays on A.
  game.Drag({{500, 200}, {800, 800}});
  game.Frames(1);
  EXPECT_EQ(ui.CurrentSelection(), &a.Object()) << "a press that never clicked changes nothing";

  game.Drag({{500, 200}});
  game.Frames(1);
  ASSERT_NE(ui.CurrentSelection(), nullptr);
  EXPECT_EQ(ui.CurrentSelection()->Name(), "B");

  // The selection must not keep pointing at an object that is gone; after a frame it reads as
  // null.
  game.World().Destroy(*ui.CurrentSelection());
  game.Frames(1);
  EXPECT_EQ(ui.CurrentSelection(), nullptr) << "a destroyed button is no selection";
}

}  // namespace
