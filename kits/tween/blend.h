#pragma once

#include <cmath>
#include <concepts>

#include <glm/gtc/quaternion.hpp>

#include "engine/color.h"
#include "engine/math.h"

namespace tween {

// How a tween moves a value of one type: the value part of the way from a start to an
// end, an end given as an offset from the start, and the distance a speed-based tween
// covers.
template <class T>
struct Blend;

template <>
struct Blend<float> {
  static float Mix(float from, float to, float t) { return from + (to - from) * t; }
  static float Offset(float from, float by) { return from + by; }
  static float Distance(float from, float to) { return std::fabs(to - from); }
};

// Whole numbers step to the nearest value on the way.
template <>
struct Blend<int> {
  static int Mix(int from, int to, float t) {
    return static_cast<int>(std::lround(from + static_cast<double>(to - from) * t));
  }
  static int Offset(int from, int by) { return from + by; }
  static float Distance(int from, int to) { return std::fabs(static_cast<float>(to) - static_cast<float>(from)); }
};

template <glm::length_t N>
struct Blend<glm::vec<N, float>> {
  using V = glm::vec<N, float>;
  static V Mix(const V& from, const V& to, float t) { return from + (to - from) * t; }
  static V Offset(const V& from, const V& by) { return from + by; }
  static float Distance(const V& from, const V& to) { return glm::length(to - from); }
};

// Colours stay between their two ends even when an ease overshoots.
template <>
struct Blend<engine::Color> {
  static engine::Color Mix(const engine::Color& from, const engine::Color& to, float t) {
    return engine::Color::Lerp(from, to, t);
  }
  static engine::Color Offset(const engine::Color& from, const engine::Color& by) { return from + by; }
  static float Distance(const engine::Color& from, const engine::Color& to) {
    return glm::length(engine::Vec4(to.r - from.r, to.g - from.g, to.b - from.b, to.a - from.a));
  }
};

// Rotations turn the short way round; an offset turns on from the start, and distance is
// in degrees.
template <>
struct Blend<engine::Quat> {
  static engine::Quat Mix(const engine::Quat& from, const engine::Quat& to, float t) {
    return glm::slerp(from, to, t);
  }
  static engine::Quat Offset(const engine::Quat& from, const engine::Quat& by) { return from * by; }
  static float Distance(const engine::Quat& from, const engine::Quat& to) {
    const float cosine = std::fabs(glm::dot(glm::normalize(from), glm::normalize(to)));
    return glm::degrees(2.0f * std::acos(std::fmin(1.0f, cosine)));
  }
};

template <class T>
concept Tweenable = requires(const T& a, float t) {
  { Blend<T>::Mix(a, a, t) } -> std::convertible_to<T>;
  { Blend<T>::Offset(a, a) } -> std::convertible_to<T>;
  { Blend<T>::Distance(a, a) } -> std::convertible_to<float>;
};

}  // namespace tween
