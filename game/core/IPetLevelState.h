#pragma once

// Activities that change the pet's look before their level starts implement this on
// the root component of their template; it is called on the template's own instance.
class IPetLevelState {
 public:
  virtual ~IPetLevelState() = default;
  virtual void SetPetInitialState() = 0;
};
