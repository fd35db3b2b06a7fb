/*
 * Saves pictures of the fever's visit at its opening, with the first tool taken and after the
 * cure, then prints the log.
 */
#include <gtest/gtest.h>

#include "engine/renderer.h"
#include "tests/game/medical/visit_rig.h"

namespace {

TEST(VisitSmoke, Picture) {
  medical_testing::VisitRig rig(0);
  rig.game.Seconds(1.5);
  rig.game.World().Module<engine::Renderer>().CaptureToPng("/tmp/medical-0.png");
  rig.TapOn(rig.Tool(0).Object());
  rig.game.Seconds(1.2);
  rig.game.World().Module<engine::Renderer>().CaptureToPng("/tmp/medical-1.png");
  rig.CureAll();
  rig.game.World().Module<engine::Renderer>().CaptureToPng("/tmp/medical-2.png");
  // One count for each of the fever's four treatments.
  EXPECT_EQ(rig.Visit().activityCounter, 4);
  for (auto& l : engine::DebugLog::Lines()) printf("%s\n", l.text.c_str());
}

}  // namespace
