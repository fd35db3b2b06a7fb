#pragma once

#include <string>
#include <string_view>

// The application's page in the store: the store's details address followed by the
// application identifier. The rate link and the update button both lead there.
inline constexpr const char* kStoreDetailsLink = "https://store.example/details?id=";

inline std::string StorePageLink(std::string_view applicationId, std::string_view details = kStoreDetailsLink) {
  return std::string(details) + std::string(applicationId);
}
