#include "game/services/ads/RectBanner.h"

#include "game/services/ads/AdsManager.h"

engine::Ref<RectBanner> RectBanner::Instance;

void RectBanner::OnEnabled() {
  Instance = this;
  ShowRectBanner();
}

void RectBanner::OnDisabled() {
  Instance.Reset();
  HideRectBanner();
}

// Before the services are up there is no banner to show or hide.
void RectBanner::ShowRectBanner() {
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->ShowRectBanner();
}

void RectBanner::HideRectBanner() {
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->HideRectBanner();
}
