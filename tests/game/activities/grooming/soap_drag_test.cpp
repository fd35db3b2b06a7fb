/*
 * Checks how dragging a soap drives the bath, using a recording bath in place of the real one. A
 * press on an unlocked soap picks it and names it to the bath, moves carry it, and the lift sends
 * it back, with the tub's bubbles asked for only if the soap never left its place. The bath's
 * flags work in both directions: the drag sets isSoapActive and obeys isShowerActive. Each test
 * builds a fresh rig, so waits, locks and recorded calls don't leak between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/activities/grooming/BasicMovementController.h"
#include "tests/game/activities/grooming/grooming_rig.h"

namespace {

using grooming_rig::GroomingRig;
using grooming_rig::SceneObject;
using grooming_rig::Vec3;

// The soap bath as the soap drag sees it: it writes down what it is asked.
class RecordingBath : public SoapBathLink {
 public:
  // Kept in call order with the soap's index in the text, so one comparison covers which calls
  // came, how many and in what order.
  std::vector<std::string> calls;
  void SoapChange(int index) override { calls.push_back("SoapChange " + std::to_string(index)); }
  void ChangeBathTubeParticles() override { calls.push_back("ChangeBathTubeParticles"); }
};

// The cleaning scene: the soap controller's object with the bath and the drag, its
// interface with the hint, and one soap (index 2) with its ad badge.
struct SoapRig : GroomingRig {
  SoapRig()
      : bath(activity.AddComponent<RecordingBath>()),
        drag(activity.AddComponent<BasicMovementController>()),
        soap(Tool("Soap", "Player", {0, 0, 10})),
        information(soap.AddComponent<SoapInformationLink>()),
        badge(soap.CreateChild("AdIcon")) {
    // Lowest and highest x, then y, then z. The soap starts at (0, 0, 10), well inside, so small
    // drags are not cut short.
    drag.restrictionMovement = {-5, 5, -5, 5, 0, 20};
    information.index = 2;
    information.isUnlocked = true;
    information.adIcon = &badge;
    SceneObject& cleaningUi = World().CreateObject("UiManagerCleaning");
    auto& link = cleaningUi.AddComponent<CleaningUiLink>();
    link.infinityIndicator = &cleaningUi.CreateChild("infinityIndicator");
    // Hidden at first, so finding it active later proves that the press showed it.
    link.infinityIndicator->SetActive(false);
    // The link is a static pointer, so each new rig has to aim it at its own object.
    CleaningUiLink::live = &link;
  }

  float Scale() const { return soap.transform.LocalScale().x; }

  // References are bound in this order, so the soap must stay ahead of the information and the
  // badge, which are made on it.
  RecordingBath& bath;
  BasicMovementController& drag;
  SceneObject& soap;
  SoapInformationLink& information;
  SceneObject& badge;
};

TEST(SoapDragTest, AHeldSoapShrinksTellsTheBathAndShowsTheHint) {
  SoapRig rig;
  rig.Press({0, 0, 10});
  EXPECT_EQ(rig.bath.calls, (std::vector<std::string>{"SoapChange 2"}));
  EXPECT_TRUE(rig.bath.isSoapActive);
  EXPECT_TRUE(CleaningUiLink::live->infinityIndicator->ActiveSelf());
  rig.MoveTo({1, 1, 10});
  rig.game.Seconds(0.3);
  EXPECT_NEAR(rig.Scale(), 0.7f, 1e-4);

  rig.Release({1, 1, 10});
  EXPECT_FALSE(rig.bath.isSoapActive);
  // The soap grows back over time: 0.1 seconds after the lift it is already above 0.7, and after
  // 0.25 seconds in total it is full size.
  rig.game.Seconds(0.1);
  EXPECT_GT(rig.Scale(), 0.7f);
  rig.game.Seconds(0.15);
  EXPECT_NEAR(rig.Scale(), 1.0f, 1e-4);
  EXPECT_EQ(rig.bath.calls, (std::vector<std::string>{"SoapChange 2"})) << "a soap that moved brings no bubbles";
}

TEST(SoapDragTest, UnrestrictedTheSoapWaitsAFifthOfASecondThenJumpsToTheFinger) {
  SoapRig rig;
  rig.drag.canRestrict = false;
  // The second round shows that the wait starts over. If the first touch had used it up, the soap
  // would jump at once and fail the 0.15 second check.
  for (int touch = 0; touch < 2; ++touch) {
    rig.Press({0, 0, 10});
    rig.MoveTo({3, 2, 10});
    rig.game.Seconds(0.15);
    EXPECT_EQ(rig.soap.transform.Position(), Vec3(0, 0, 10)) << "touch " << touch << " still waits";
    // 0.15 + 0.1 = 0.25 seconds, just past the 0.2 second wait.
    rig.game.Seconds(0.1);
    EXPECT_NEAR(rig.soap.transform.Position().x, 3.0f, 1e-3) << "touch " << touch;
    EXPECT_NEAR(rig.soap.transform.Position().y, 2.0f, 1e-3) << "touch " << touch;
    rig.Release({3, 2, 10});
    // An exact comparison works because the lift assigns the value anew instead of counting back
    // up to it.
    EXPECT_EQ(rig.drag.movementDelayer, 0.2f) << "every lift starts the wait again";
  }
}

TEST(SoapDragTest, ASoapLetGoWhereItWasPickedFillsTheTubWithBubbles) {
  struct Case {
    const char* what;
    bool restrict;
    RestrictionMovement box;
    double heldSeconds;
    bool bubbles;
  };
  const RestrictionMovement wide{-5, 5, -5, 5, 0, 20};
  // Lowest and highest are equal on each axis, so the soap is clamped to (0, 0, 10) however far
  // the finger goes.
  const RestrictionMovement pinned{0, 0, 0, 0, 10, 10};
  const Case cases[] = {
      {"unrestricted, lifted before the wait is over", false, wide, 0.1, true},
      {"unrestricted, lifted after it followed the finger", false, wide, 0.4, false},
      {"held in place by its box", true, pinned, 0.4, true},
      {"dragged within its box", true, wide, 0.1, false},
  };
  // What decides is whether the soap moved, not the finger, which goes to x = 2 in each case.
  // Unrestricted, 0.1 seconds is inside the 0.2 second wait and 0.4 is past it. With a box there
  // is no wait, so the wide box lets the soap go at once while the pinned one never does.
  for (const Case& c : cases) {
    SoapRig rig;
    rig.drag.canRestrict = c.restrict;
    rig.drag.restrictionMovement = c.box;
    rig.Press({0, 0, 10});
    rig.MoveTo({2, 0, 10});
    rig.game.Seconds(c.heldSeconds);
    rig.Release({2, 0, 10});
    // The press has already recorded its SoapChange, so there is a last call to look at.
    const bool bubbled = rig.bath.calls.back() == "ChangeBathTubeParticles";
    EXPECT_EQ(bubbled, c.bubbles) << c.what;
  }
}

TEST(SoapDragTest, WhileTheShowerRunsSoapsAreNeitherPickedNorMoved) {
  SoapRig rig;
  rig.bath.isShowerActive = true;
  rig.Press({0, 0, 10});
  rig.MoveTo({2, 0, 10});
  EXPECT_FALSE(rig.drag.currentMoveAbleObject);
  EXPECT_TRUE(rig.bath.calls.empty());
  rig.Release({2, 0, 10});

  rig.bath.isShowerActive = false;
  rig.Press({0, 0, 10});
  // The shower starts after the pick this time, so the check falls on the move itself and not on
  // the picking.
  rig.bath.isShowerActive = true;
  rig.MoveTo({2, 0, 10});
  EXPECT_EQ(rig.soap.transform.Position(), Vec3(0, 0, 10)) << "a soap already held stays put";
}

TEST(SoapDragTest, AFingerRestingOnALockedSoapAsksForOneAdPerTouch) {
  SoapRig rig;
  rig.information.isUnlocked = false;
  // With no ad ready, a request is counted but nothing is unlocked, which keeps the soap locked
  // for the second touch.
  rig.ads->rewardedReady = false;

  rig.Press({0, 0, 10});
  // A second of holding and a small move give the drag many chances to ask again within one touch.
  rig.game.Seconds(1.0);
  rig.MoveTo({0.1f, 0, 10});
  EXPECT_EQ(rig.RewardedRequests(), 1) << "a held finger asks once";
  EXPECT_EQ(rig.drag._soap.Get(), &rig.information);
  EXPECT_FALSE(rig.drag.currentMoveAbleObject) << "a locked soap is not picked";
  EXPECT_TRUE(rig.bath.calls.empty());
  rig.Release({0.1f, 0, 10});

  rig.Press({0, 0, 10});
  EXPECT_EQ(rig.RewardedRequests(), 2) << "the next touch asks again";
  rig.Release({0, 0, 10});

  rig.ads->rewardedReady = true;
  rig.Press({0, 0, 10});
  EXPECT_EQ(rig.RewardedRequests(), 3);
  EXPECT_TRUE(rig.information.isUnlocked);
  EXPECT_FALSE(rig.badge.ActiveSelf());
  // Picking is tried again while the finger stays down, so the soap unlocked by this touch can be
  // taken without a new press.
  rig.MoveTo({0.2f, 0, 10});
  EXPECT_EQ(rig.drag.currentMoveAbleObject.Get(), &rig.soap) << "the same touch takes the unlocked soap";
  rig.Release({0.2f, 0, 10});
  rig.Press({0, 0, 10});
  rig.Release({0, 0, 10});
  EXPECT_EQ(rig.RewardedRequests(), 3) << "an unlocked soap asks no more";
}

TEST(SoapDragTest, ALiftWithNothingHeldOnlyRestartsTheWait) {
  SoapRig rig;
  // Set away from 0.2, or the reset by the lift could not be told from a value that never changed.
  rig.drag.movementDelayer = 0.05f;
  rig.Press({4, 4, 10});
  rig.Release({4, 4, 10});
  EXPECT_EQ(rig.drag.movementDelayer, 0.2f);
  EXPECT_TRUE(rig.bath.calls.empty());
  EXPECT_FALSE(rig.bath.isSoapActive);
}

TEST(SoapDragTest, WithoutTheBathTheSoapIsStillDragged) {
  // The plain rig adds no recording bath, and this soap gets no SoapInformationLink, so the drag
  // must manage with neither.
  GroomingRig rig;
  auto& drag = rig.activity.AddComponent<BasicMovementController>();
  drag.restrictionMovement = {-5, 5, -5, 5, 0, 20};
  SceneObject& soap = rig.Tool("Soap", "Player", {0, 0, 10});
  rig.Press({0, 0, 10});
  rig.MoveTo({1, 0, 10});
  EXPECT_NEAR(soap.transform.Position().x, 1.0f, 1e-3);
  rig.Release({1, 0, 10});
  EXPECT_EQ(soap.transform.Position(), Vec3(0, 0, 10));
  EXPECT_EQ(engine::DebugLog::Count(engine::LogLevel::Error), 0u);
}

}  // namespace
