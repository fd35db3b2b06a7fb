#pragma once

#include <type_traits>
#include <utility>

#include "kits/tween/tween.h"
#include "kits/tween/tween_runner.h"

namespace tween {

// A tween of a value through a getter and a setter, on the bound target's world. The
// getter is read once, when the tween starts.
template <Tweenable T>
Tween& MakeValueTween(Binding binding, typename ValueTween<T>::Getter get, typename ValueTween<T>::Setter set, T to,
                      float duration) {
  TweenRunner& runner = Tweens(binding.World());
  return runner.Add<ValueTween<T>>(std::move(binding), std::move(get), std::move(set), to, duration);
}

template <class Get>
using ValueOf = std::remove_cvref_t<std::invoke_result_t<Get&>>;

// A plain value (float, int, vectors, colours): its type is what the getter returns, so
// `Value(get, set, 1, 2.5f)` on a float tweens a float.
template <class Get, class Set>
  requires Tweenable<ValueOf<Get>>
Tween& Value(Get get, Set set, ValueOf<Get> to, float duration) {
  return MakeValueTween<ValueOf<Get>>(Binding(), std::move(get), std::move(set), to, duration);
}

// The same, stopping silently when `owner` is destroyed and found by KillTweensOf(owner).
template <class Get, class Set>
  requires Tweenable<ValueOf<Get>>
Tween& Value(Binding owner, Get get, Set set, ValueOf<Get> to, float duration) {
  return MakeValueTween<ValueOf<Get>>(std::move(owner), std::move(get), std::move(set), to, duration);
}

}  // namespace tween
