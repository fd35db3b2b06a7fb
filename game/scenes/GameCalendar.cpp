#include "game/scenes/GameCalendar.h"

#include "game/scenes/CalendarResolution.h"

namespace {

// The looks a level can give the cat. Each day is one level, as the completion sequence
// reads the flags of the day just played. The steps of a level build on each other: the
// second eye-painting layer paints over the first, and a one-layer face, which puts a
// whole new picture on, never comes after them. An activity that hands back on the 2D
// close-up leaves the salon's camera off, so only close-up activities (or one with a
// scene of its own) may follow it.
const PlannedLevel kEyePatterns{{"EyePaintingLayer1", "EyePaintingLayer2"}, "Paint pretty patterns around my eyes!"};
const PlannedLevel kHairWash{{"HairCleaningController"}, "My fur needs a wash and a new look!"};
const PlannedLevel kEyesThenWash{{"SimpleEyePaintingLayer", "HairCleaningController"}, "Colour round my eyes, then wash my fur!"};
const PlannedLevel kVetThenEyes{{"MedicalScene", "SimpleEyePaintingLayer"}, "I don't feel well... Can we see the vet?"};
const PlannedLevel kVet{{"MedicalScene"}, "I feel sick again... Take me to the vet!"};
const PlannedLevel kBathAndFace{{"LoadCleaningScene", "FaceCleaningController"}, "Bath time! Then my muddy face needs a wash."};
const PlannedLevel kFaceWash{{"FaceCleaningController"}, "I played in the mud. Wash my face!"};
const PlannedLevel kFacePaint{{"FacePaintingController"}, "Paint my face in a brand new colour!"};
const PlannedLevel kStencils{{"FaceStencilController", "StencilsExtendedController"}, "Spray some pretty stencils on my face!"};
const PlannedLevel kPaintAndStencil{{"FacePaintingController", "FaceStencilController"}, "A new face colour, then stencils on top!"};
const PlannedLevel kCleanPaintStencil{{"FaceCleaningController", "FacePaintingController", "FaceStencilController"},
                                      "Clean my face, then give me a party look!"};
const PlannedLevel kPaintThenLashes{{"FacePaintingController", "EyeLashController"}, "A new face colour and lovely new lashes!"};
const PlannedLevel kBlush{{"BlushController"}, "Give my cheeks a rosy blush!"};
const PlannedLevel kFrontHair{{"HairCutting2D", "HairStraighteningController2D"},
                              "My fringe is in my eyes! A trim, then brush it sleek!"};
const PlannedLevel kSalonHair{{"HairStraighteningController", "HairStyling2D"},
                              "My hair is all frizzy! Brush it straight, then style it?"};
const PlannedLevel kPimples{{"PimpleRemovingController"}, "Oh no, pimples! Pop them and soothe my skin."};
const PlannedLevel kPawThenLeeches{{"PawCleaningController", "LeechesActivtyController"},
                                   "A thorn in my paw, and leeches on my back!"};
const PlannedLevel kPimplesThenBackHair{{"PimpleRemovingController", "BacKHairsActivityController"},
                                       "Pop my pimples, then brush, trim and colour my long hair!"};
const PlannedLevel kWashThenBraid{{"HairCleaningController", "BackHairBraidController"},
                                  "Wash my fur and pick a style, then braid my long hair!"};
const PlannedLevel kTeethAndPaw{{"ToothCleaningController", "PawCleaningController"},
                                "Open wide for a tooth clean, then mind my sore paw!"};
const PlannedLevel kBathThenEyes{{"LoadCleaningScene", "EyePaintingLayer1", "EyePaintingLayer2"}, "A bubble bath, then pretty eyes!"};
const PlannedLevel kPaws{{"NailPedicureController", "NailsCuttingController"}, "My paws need a bath and a trim, then pretty nails!"};

// One row a day, day 1 first. The first days are short; later ones chain the steps of
// one look; the vet has days of its own, each treating the next disease.
const std::vector<PlannedDay>& Days() {
  static const std::vector<PlannedDay> days = {
      {kEyePatterns},        // 1
      {kEyesThenWash},       // 2
      {kVetThenEyes},        // 3
      {kBathAndFace},        // 4
      {kFacePaint},          // 5
      {kStencils},           // 6
      {kBlush},              // 7
      {kFaceWash},           // 8
      {kVet},                // 9
      {kPaintAndStencil},    // 10
      {kHairWash},           // 11
      {kFrontHair},          // 12
      {kBathThenEyes},       // 13
      {kVet},                // 14
      {kCleanPaintStencil},  // 15
      {kPaintThenLashes},    // 16
      {kPaws},               // 17
      {kPawThenLeeches},     // 18
      {kVetThenEyes},        // 19
      {kBathAndFace},        // 20
      {kPimples},            // 21
      {kPaintAndStencil},    // 22
      {kSalonHair},          // 23
      {kVetThenEyes},        // 24
      {kCleanPaintStencil},  // 25
      {kPimplesThenBackHair},  // 26
      {kBathThenEyes},       // 27
      {kTeethAndPaw},        // 28
      {kVet},                // 29
      {kWashThenBraid},      // 30
      {kCleanPaintStencil},  // 31
  };
  return days;
}

}  // namespace

std::vector<PlannedDay> GameCalendarPlan() {
  std::vector<PlannedDay> days = Days();
  // Every third day ends with the dress-up; the day after it offers a head accessory, a
  // headband, a crown and a hat in turn; the third ends plainly.
  for (size_t d = 0; d < days.size(); ++d)
    for (PlannedLevel& level : days[d]) {
      level.isDressUpEnabled = d % 3 == 0;
      const bool offer = d % 3 == 1;
      level.isHeadBandEnabled = offer && d / 3 % 3 == 0;
      level.isCrownEnabled = offer && d / 3 % 3 == 1;
      level.isHatEnabled = offer && d / 3 % 3 == 2;
    }
  return days;
}

std::vector<calendar::Days> GameCalendar(engine::World& world) { return ResolveCalendar(world, GameCalendarPlan()); }
