#pragma once

#include <vector>

#include "engine/routine.h"
#include "engine/scene_object.h"
#include "game/activities/grooming/ToothCleaningLink.h"

// The names of the tooth cleaning's phases, in their order; its player's table uses them too.
namespace tooth_phases {
inline constexpr const char* kScrape = "Scrape";
inline constexpr const char* kBrush = "Brush";
inline constexpr const char* kRinse = "Rinse";
inline constexpr const char* kPull = "Pull";
inline constexpr const char* kPlace = "Place";
inline constexpr const char* kComplete = "Complete";
}  // namespace tooth_phases

// The tooth cleaning on a close-up of the open mouth, seen through the activity camera.
// Five tools come in one after the other: the scraper knocks the tartar off, the brush
// foams the paste, the shower rinses it while the water in the mouth rises, and the
// plucker pulls the four bad teeth onto a tray, then sets a new tooth into each socket.
// The activity camera then hands back to the salon and the complete button ends it.
//
// `water` is the link's: the tooth shower's counter grows it.
class ToothCleaningController : public ToothCleaningLink {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;

  static engine::Ref<ToothCleaningController> instance;
  static constexpr ActivityEnding kEnding = ActivityEnding::Salon3D;

  ObjectRef canvas;
  ObjectRef plucker;
  ObjectRef tray;
  ObjectRef trayWithTeeth;
  ObjectRef toothBrush;
  ObjectRef toothCleaner;
  ObjectRef shower;
  ObjectRef dirt;
  std::vector<ObjectRef> dirtyTeeth;
  std::vector<ObjectRef> teethCircles;

  engine::Routine ToothCleanerIn();
  void ToothCleanerOut();
  engine::Routine ToothPasteIn();
  void ToothPasteDone() override;
  void ToothCleaningDone() override;
  engine::Routine PluckerIn();
  void TrayIn();
  void TrayOut();
  void TeethTrayIn();
  void ActivityEnd();
  void PluckerOut();
  void TeethTrayOut();

 protected:
  void Wake() override;
  void Start() override;

 private:
  std::vector<Phase> PhaseTable();
  // What each tool does on its way out, once its phase is over.
  engine::Routine SendScraperAway();
  engine::Routine SendBrushAway();
  engine::Routine ShowerIn();
  engine::Routine SendShowerAway();
  engine::Routine FinishTeeth();
};
