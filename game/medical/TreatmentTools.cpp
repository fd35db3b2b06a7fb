/*
 * Holds the table of settings that turns one shared tool into seven, with the few steps that some
 * tools take differently. Each constructor hands its row to the base class, which keeps a
 * reference to it, so the rows are constants that live as long as the program. The message tables
 * extend the base tool's table with the names a class adds. The spoon has an order of its own:
 * landing starts its animator, and MoveAble later stops it and makes the tool ready.
 */
#include "game/medical/TreatmentTools.h"

#include <algorithm>

#include "engine/animator.h"
#include "engine/debug_log.h"
#include "game/medical/MedicineSceneController.h"

namespace {

using UI = UIManangerMedicine;

// Values are positional, in the order TreatmentProfile declares its fields, so moving a field
// there means moving it in each row here. The hint's name must match the message that
// ThermometerTreatmentController registers below.
constexpr TreatmentProfile kThermometer{
    "Check Temperature", 12.0f, &UI::Thermometerindication, "ThermometerIndicator", &UI::Thermometerindication,
    0.6f, &UI::Slideuphandindication, AimAxis::Backward, "Mouth", true, "Thermometer", false,
    " Thermometer Activity Completed "};
// A touch-type row: completesOnRelease is false, so contact with the part is enough. The spelling
// "StrethoscopeIndication" is shared with the message table, so the two change together.
constexpr TreatmentProfile kStethoscope{
    "Check HeartBeat", 8.0f, &UI::StethoscopeIndication, "StrethoscopeIndication", &UI::StethoscopeIndication,
    0.6f, &UI::Slideuphandindication, AimAxis::Downward, "Body", false, "SethoscopeTreatment", false, ""};
// With no hint of its own the operation name stays empty, and BandageTreatmentController needs no
// message table.
constexpr TreatmentProfile kWetCloth{
    "Use Wet Cloth", 6.0f, std::nullopt, "", &UI::Towelindication,
    0.57f, &UI::Slideuphandindication, AimAxis::Forward, "Head", false, "feverCloth", true, ""};
// CameraRay aims through the finger instead of a tip, and the completion line belongs to tools
// that aim with a tip, so it is empty here.
constexpr TreatmentProfile kTablet{
    "Take Capsule", 2.0f, std::nullopt, "", &UI::MedicineIndication,
    0.2f, &UI::Slideuphandindication, AimAxis::CameraRay, "Mouth", true, "TabletEating", true, ""};
constexpr TreatmentProfile kGlass{
    "Drink Water", 4.0f, std::nullopt, "", &UI::waterIndication,
    std::nullopt, &UI::WaterSwipUp, AimAxis::Backward, "Mouth", true, "GlassDrinking", true, ""};
constexpr TreatmentProfile kSpoon{
    "Drink Syrup", 4.0f, std::nullopt, "", &UI::SpoonIndication,
    std::nullopt, &UI::Slideuphandindication, AimAxis::Upward, "Mouth", true, "SpoonMedicine", false, "Activity c"};
constexpr TreatmentProfile kEyeDrops{
    "Take EyeDrops", 6.0f, &UI::EyeDropIndication, "EyeDropIndication", &UI::EyeDropIndication,
    0.25f, &UI::Slideuphandindication, AimAxis::Forward, "Eye", false, "EyeDrop", false, ""};

// The tablet is held in front of the cat's face, between these world heights.
constexpr float kTabletLowest = 8.0f;
// Must not drop below kTabletLowest: std::clamp has undefined behaviour when its bounds are
// reversed.
constexpr float kTabletHighest = 11.0f;
// The spoon's drag hint waits until its pour is well over.
constexpr double kSpoonHintDelay = 6.2;

}  // namespace

ThermometerTreatmentController::ThermometerTreatmentController() : TreatmentToolController(kThermometer) {}

const engine::MessageTable& ThermometerTreatmentController::Messages() const {
  // Built once, on the first call, and shared by all thermometers. The link to the base tool's
  // table means that only the added name is listed.
  static const engine::MessageTable table(
      &TreatmentToolController::Messages(),
      {engine::Message("ThermometerIndicator", &ThermometerTreatmentController::ThermometerIndicator)});
  return table;
}

SethoscopeTreatmentController::SethoscopeTreatmentController() : TreatmentToolController(kStethoscope) {}

const engine::MessageTable& SethoscopeTreatmentController::Messages() const {
  static const engine::MessageTable table(
      &TreatmentToolController::Messages(),
      {engine::Message("StrethoscopeIndication", &SethoscopeTreatmentController::StrethoscopeIndication)});
  return table;
}

BandageTreatmentController::BandageTreatmentController() : TreatmentToolController(kWetCloth) {}

TabletTreatmentController::TabletTreatmentController() : TreatmentToolController(kTablet) {}

// Limits the height alone; x and z follow the target unchanged. A target at y 12.5 is held at 11,
// one at 6 is raised to 8, and one at 9.3 stays as it is.
void TabletTreatmentController::FollowFreely(engine::Transform& tool, engine::Vec3 target) {
  target.y = std::clamp(target.y, kTabletLowest, kTabletHighest);
  tool.SetPosition(target);
}

GlassTreatmentController::GlassTreatmentController() : TreatmentToolController(kGlass) {}

SpoonTreatmentController::SpoonTreatmentController() : TreatmentToolController(kSpoon) {}

const engine::MessageTable& SpoonTreatmentController::Messages() const {
  static const engine::MessageTable table(
      &TreatmentToolController::Messages(),
      {engine::Message("MoveAble", &SpoonTreatmentController::MoveAble),
       engine::Message("SyrapSound", &SpoonTreatmentController::SyrapSound),
       engine::Message("SwipeUpIndication", &SpoonTreatmentController::SwipeUpIndication)});
  return table;
}

// Replaces the base step that would ready the tool at once. The spoon stays unready until MoveAble
// arrives, so that message is essential to the treatment.
void SpoonTreatmentController::Landed() {
  if (auto* pour = GetComponent<engine::Animator>()) pour->SetEnabled(true);
}

// The call is made by name, so the string must match the entry in this class's message table.
void SpoonTreatmentController::ShowDragHint() { CallLater("SwipeUpIndication", kSpoonHintDelay); }

// Names the same hint as the dragHint in kSpoon, which the base version would have read; a change
// to one needs the other.
void SpoonTreatmentController::SwipeUpIndication() { ShowMedicineHint(&UI::Slideuphandindication, true); }

// The sound belongs to the scene's controller, which must be live when this message comes.
void SpoonTreatmentController::SyrapSound() {
  engine::DebugLog::Info(" syrp sound working ");
  MedicineSceneController& visit = *MedicineSceneController::instance;
  visit.PlaySound(visit.syrapSound);
}

// Makes up for the BecomeReady that Landed leaves out. The animator goes off first, so that it
// does not compete with the drag for the spoon's pose.
void SpoonTreatmentController::MoveAble() {
  if (auto* pour = GetComponent<engine::Animator>()) pour->SetEnabled(false);
  BecomeReady();
}

EyeDropTreatmentController::EyeDropTreatmentController() : TreatmentToolController(kEyeDrops) {}

const engine::MessageTable& EyeDropTreatmentController::Messages() const {
  static const engine::MessageTable table(
      &TreatmentToolController::Messages(),
      {engine::Message("EyeDropIndication", &EyeDropTreatmentController::EyeDropIndication)});
  return table;
}
