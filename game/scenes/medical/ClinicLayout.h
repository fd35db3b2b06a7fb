#pragma once

#include "engine/math.h"

// Where everything of the vet's clinic stands, in the clinic's own space: the camera's
// overview sits at (-63.29, 8.189, 37.54) looking along -Z, so the screen's right is -X.
namespace clinic {

inline constexpr engine::Vec3 kCameraStart{-63.29f, 8.189f, 37.54f};
inline constexpr engine::Vec3 kCameraTurn{0.0f, 180.0f, 0.0f};

// The cat sits on the examination table, facing the camera.
inline constexpr engine::Vec3 kPatientAt{-63.29f, 0.0f, 7.0f};
inline constexpr float kPatientScale = 1.25f;

// The racks come up from below the screen as the visit opens.
inline constexpr engine::Vec3 kRacksAt{-63.29f, -1.0f, 9.0f};
inline constexpr float kRacksScale = 0.7f;
inline constexpr engine::Vec3 kRightRackStart{-8.285f, -14.0f, 6.54f};
inline constexpr engine::Vec3 kLeftRackStart{8.11f, -14.0f, 6.54f};
inline constexpr float kShelfGap = 2.2f;
inline constexpr int kShelves = 4;

inline constexpr float kPourSeconds = 3.0f;

// A tool's place on its rack and its working pose in front of the cat, where no ray from
// its working end yet meets the part it treats.
struct ToolPlace {
  const char* name;
  int shelf;
  float standHeight;
  engine::Vec3 onShelfTurn;
  float onShelfScale;
  bool firstOfAList;
  engine::Vec3 workAt;
  engine::Vec3 workTurn;
  engine::Vec3 cameraAt;
};

// The camera's close-ups: on the mouth, the chest, the forehead and the eyes.
inline constexpr engine::Vec3 kMouthView{-63.29f, 9.0f, 20.2f};
inline constexpr engine::Vec3 kChestView{-64.0f, 6.5f, 21.0f};
inline constexpr engine::Vec3 kHeadView{-63.29f, 11.5f, 21.0f};
inline constexpr engine::Vec3 kEyeView{-63.29f, 11.0f, 19.0f};

inline constexpr engine::Vec3 kFacingUs{0.0f, 180.0f, 0.0f};

inline constexpr ToolPlace kSpoonPlace{"Spoon", 0, 0.3f, kFacingUs, 1.1f, false,
                                       {-64.1f, 7.9f, 13.5f}, {0, 180, 0}, kMouthView};
inline constexpr ToolPlace kCapsulePlace{"Capsule", 1, 0.4f, {0, 180, 90}, 0.4f, false,
                                         {-64.5f, 7.8f, 13.5f}, {0, 180, 70}, kMouthView};
inline constexpr ToolPlace kStethoscopePlace{"Stethoscope", 2, 1.0f, kFacingUs, 0.45f, true,
                                             {-65.0f, 8.0f, 14.5f}, {0, 180, 0}, kChestView};
inline constexpr ToolPlace kThermometerPlace{"Thermometer", 3, 1.3f, kFacingUs, 0.7f, true,
                                             {-64.7f, 7.7f, 13.5f}, {0, 180, 30}, kMouthView};
inline constexpr ToolPlace kGlassPlace{"Glass", 0, 0.85f, kFacingUs, 1.2f, false,
                                       {-64.8f, 7.2f, 13.5f}, {0, 180, 0}, kMouthView};
inline constexpr ToolPlace kWetClothPlace{"WetCloth", 1, 0.45f, kFacingUs, 0.5f, false,
                                          {-64.5f, 10.0f, 14.5f}, {0, 180, 0}, kHeadView};
inline constexpr ToolPlace kEyeDropperPlace{"EyeDropper", 2, 1.0f, kFacingUs, 0.32f, true,
                                            {-64.6f, 12.6f, 13.5f}, {0, 180, 0}, kEyeView};

}  // namespace clinic
