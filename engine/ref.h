#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// Thrown when game code reaches through a handle whose object is gone (or was never
// set). Hooks catch it at their boundary, so a missing object skips one step only.
class MissingObject : public std::runtime_error {
 public:
  explicit MissingObject(const std::string& what) : std::runtime_error(what) {}
};

// Shared by an object and every handle to it; cleared when the object is destroyed.
struct LifeFlag {
  bool alive = true;
};

// Base of everything a handle can point at: scene objects and components.
class Handleable {
 public:
  Handleable() : life_(std::make_shared<LifeFlag>()) {}
  Handleable(const Handleable&) = delete;
  Handleable& operator=(const Handleable&) = delete;
  virtual ~Handleable() { life_->alive = false; }

  const std::shared_ptr<LifeFlag>& Life() const { return life_; }
  bool IsAlive() const { return life_->alive; }

 protected:
  void MarkDead() { life_->alive = false; }

 private:
  std::shared_ptr<LifeFlag> life_;
};

// A weak handle: reads empty once its object has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target), life_(target ? target->Life() : nullptr) {}
  Ref(T& target) : Ref(&target) {}

  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.Get()), life_(ptr_ ? other.LifeFlagPtr() : nullptr) {}

  T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }

  T& operator*() const { return Checked(); }
  T* operator->() const { return &Checked(); }

  void Reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  template <class U>
  bool operator==(const Ref<U>& other) const { return Get() == other.Get(); }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* other) const { return Get() == other; }

  const std::shared_ptr<LifeFlag>& LifeFlagPtr() const { return life_; }

 private:
  T& Checked() const {
    T* target = Get();
    if (!target) throw MissingObject(life_ ? "the object has been destroyed" : "the reference is not set");
    return *target;
  }

  T* ptr_ = nullptr;
  std::shared_ptr<LifeFlag> life_;
};

// Downcast a handle to a more specific component type; empty when it is not one.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
  return Ref<To>(dynamic_cast<To*>(from.Get()));
}

}  // namespace engine
