#pragma once

#include <string>

#include "engine/component.h"
#include "engine/ui_text.h"

// The price lock over a decor button of the pet room, bought once for good. Its key is
// built as the shop's locks build theirs, so both are named the same way.
class PropInfoHandler : public engine::Component {
 public:
  int amount = 0;
  engine::Ref<engine::TextLabel> amountText;

  std::string Key() const;
  void Buy();

  const engine::MessageTable& Messages() const override;

 protected:
  void OnEnabled() override;
};
