#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/templates.h"
#include "engine/texture.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"

// The main scene's interface: the title screen, the gameplay overlay with the activity
// strip and loading overlay, ad breaks at activity starts, the bonus offer, the finish
// panel and the unlock track; and the holder of every activity's panels and buttons.
class GameController;

class UIManager : public engine::Component {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;
  using Label = engine::Ref<engine::TextLabel>;
  using TexturePtr = std::shared_ptr<engine::Texture>;

  static engine::Ref<UIManager> instance;

  // Title.
  ObjectRef TitlePanel, PlayButton, Dialogue;
  Label DialogueText;
  Label Days, Days2;
  Label TitleCoins, TitleCoins2, TitleCoins3;
  ObjectRef Levels;
  engine::Template EyePrefab;
  engine::Template levelManagerPrefab;

  // Gameplay.
  ObjectRef GamePlayPanel;
  Label InGameDays;
  ObjectRef ActivityCount;
  engine::Template Activtyobj;
  int currentactivity = 0;
  ObjectRef InGameLoading;

  // Finish.
  ObjectRef finishPanel;
  Label FinishCoins, ActivityCoins;
  int ActivityCoinsEarned = 100;
  engine::Ref<engine::Button> ClaimButton;
  ObjectRef NothanksButton;

  // Bonus item.
  ObjectRef BonusPanel;
  std::vector<ObjectRef> BonusItems;
  int BonusItemIndex = 0;
  int activityNo = 0;
  ObjectRef HeadBandSelectionPanel, CrownSelectionPanel, HatsSelectionPanel;

  // Unlock track.
  ObjectRef UnlockItemParent, UnlockPanel;
  engine::Ref<engine::Image> UnlockPanelItem;
  Label itemName;
  engine::Ref<engine::Image> ItemFill;
  ObjectRef fillbar;
  Label PercentageText;
  std::vector<TexturePtr> ITEMS, ITEMSFILL;
  int ActiveItemIndex = 0;
  int unlockday = 0;
  float percentage = 0.0f;
  float loadValue = 0.0f;
  float totalLevelCount = 0.0f;

  // Free coins and rewards.
  ObjectRef FreeRewardPanel;
  std::vector<engine::Ref<engine::Button>> WatchAd;
  int ActiveAdButton = 0;
  int currentRewardamount = 200;
  ObjectRef CashPrefab;
  ObjectRef _coinReward;

  // Dress-up.
  ObjectRef DressesSelectionPanel, AccessoryApplyButton, DressApplyButton, SelectDressCategory;
  TexturePtr CategorySelectedSprite, CategoryUnselectedSprite;
  std::vector<ObjectRef> Categories, DressSelectionCategories;
  ObjectRef ActiveSelection;
  std::vector<ObjectRef> dressDoneButtons;
  ObjectRef dressCategorySelect;
  ObjectRef DressTopButtonPressed, DressBottomButtonPressed, DressCostumeButtonPressed, DressShoesButtonPressed,
      DressGlassesButtonPressed, DressNechbandsButtonPressde;

  // Gallery and touch input.
  std::vector<ObjectRef> GalleryObj;
  ObjectRef TouchInput;

  // Activity-facing panels, picks, done buttons and hints.
  ObjectRef PaintLayer1Panel;
  TexturePtr layer1tex;
  ObjectRef PaintingLayer1NextButton;
  int layer1index = 0;
  ObjectRef simplePaintLayerPanel, simplePaintingLayerNextButton, PaintLayer2Panel;
  int layer2index = 0;
  TexturePtr layer2tex;
  ObjectRef PaintingLayer2NextButton, FacePaintingPanel, FacePaintDone;
  ObjectRef EyelashesSelectionPanel, EyelashDone, CuttingDone, BackCuttingDone, blushSelectionPanel, blushDone,
      HairStraighteningDone, BackHairStraighteningDone, StencilNextButton, DryerDone, StylingDone, SprayDone,
      BackSprayDone, BraidSprayDone, HandCleaningDone, HandHairsDone, NailCuttingDOne, FaceStencilNextButton,
      HairPaintPanel, BackHairPaintPanel, BraidPaintPanel, NailSelectionPanel, blushToolSelectionPanel,
      hairBrushToolSelectionPanel_back, hairBrushToolSelectionPanel_styling, hairBrushToolSelectionPanel_front,
      hairCutterSelectionPanel, FaceCleaningDone, StencilActivityComplete, PipmpleRemovingDone, HairBraidColorDone,
      ProgressBar;
  engine::Ref<engine::Image> ProgressFill;
  ObjectRef FacePaintIndication, InfinityIndication, SwipeUpIndication, ClockIndication, SwipeLeftIndication,
      SwipeRightIndication, HairCutFrontIndication, HairCutBackIndication, pimpleIndication;

  void PlayButtonPressed();
  void Activitystart();
  void ActivityDone();
  void ShowLoadingForActivity();
  void ShowInterstitial();
  void ShowAddDirectly();
  void ShowInGameLoading();
  void AdOnNextButton();
  void HomeButton();
  void Home();
  void Delay();
  void BonusItemManager();
  void BonusNoThanks();
  void FinishPanelManager();
  void UnlockPanelManager();
  void OnUpdateValue();
  void OnCompletedLoading();
  void StartItemfill();
  void finshPressed();
  void CoinsClaim();
  void ShopOpen();
  void ShopClose();
  void PanelOpenSound();
  void GallayPanalOpenSound();
  void LoadVirtualPetScene();
  void GalleryManager();
  void IndicaionColorChanger(engine::Ref<engine::SceneObject> obj, std::string colorName);

  // The activity-complete buttons that several activities share.
  void StencilActivityCompleted();
  // The Done of the back hair, the braid and the nail cut: the ad break and back to the salon.
  void HaidBraiActivityDone();

  // Dress-up: the tabs, the pages' next buttons and done; the head accessory offers.
  void OnButtonPressed(engine::Ref<engine::SceneObject> clickedObject);
  void DressCategorySelect(int index);
  void TopButtonPressed();
  void BottomButtonPressed();
  void ConstumeButtonPressed();
  void ShoesButtonPressed();
  void GlassesButtonPressed();
  void NeckBansdsButtonPressed();
  void DressDoneButtonPressed();
  void HatSelectindex(int Index);
  void CrownSelectindex(int Index);
  void HeadBandSelectindex(int Index);
  void AccesorieDoneButton();
  // Every way out of a head accessory offer closes all three, and its apply button.
  void CloseBonusOffers();

  const engine::MessageTable& Messages() const override;

 protected:
  void Wake() override;
  void Start() override;

 private:
  void LevelFinisher();
  void RefreshCoinLabels();
  void ShowLevelReward();
  void SetLabel(const Label& label, const std::string& text);
  engine::Routine FinishPanelRoutine();
  static const engine::MessageTable& DressUpMessages(const engine::MessageTable* base);
  void NextDressCategory(int category);
  void AccessoryPicked(void (GameController::*pick)(int), int index);
  engine::Routine DressDoneRoutine();
  engine::Routine FinishPressedRoutine();
  engine::Routine FinishPanelShown(int multiplierAmount);
  void PayAndLeave(int multiplierAmount);

  // True the first time it is asked during the running activity's spawn, which `marker`
  // then remembers; a warning the next times.
  bool FirstForThisSpawn(int& marker, const char* what);

  bool paid_ = false;
  // The spawns whose end already moved the strip on and whose completion was reported.
  int doneSpawn_ = -1;
  int completedSpawn_ = -1;
  int braidDoneSpawn_ = -1;

  // Coins and rewards: the free-coins panel, the rewarded doubles of the level's reward
  // and the bonus item taken for an ad.
 public:
  void freeWatchRewardOpen();
  void FreeWatchAdRewardClose();
  void Claim(std::string s);
  void Multiplier(std::string s);
  void OnSceneEndReward(std::string s);
  void Claim2XCoins(engine::Ref<engine::SceneObject> reward);
  // The title and finish coin labels show the stored coins again.
  void ShowStoredCoins();

 private:
  engine::Routine ClaimRoutine();
  void OnRewardUserForCoinMultiplier(const std::string& s);
  void SetFreeRewardAnimation(bool playing);
};
