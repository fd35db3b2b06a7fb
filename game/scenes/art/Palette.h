#pragma once

#include "engine/color.h"

// The game's colours. Every scene, panel and drawing takes its colours from here (or, in
// an SVG file, writes the same hex values), so the whole game reads as one picture book:
// pastel backgrounds, saturated props, one dark ink for every outline.
namespace art::palette {

constexpr engine::Color Hex(unsigned rgb, float alpha = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// Outlines, text on cards, the darkest shade of anything.
inline constexpr engine::Color Ink = Hex(0x4A2E3A);
// Drop shadows: ink at a quarter strength.
inline constexpr engine::Color Shadow = Hex(0x4A2E3A, 0.25f);
inline constexpr engine::Color Paper = Hex(0xFFFFFF);

// Backgrounds: soft and light, never competing with the cat or the tools.
inline constexpr engine::Color Blush = Hex(0xFFE4EC);
inline constexpr engine::Color Mint = Hex(0xDDF5EC);
inline constexpr engine::Color Sky = Hex(0xDCEBFF);
inline constexpr engine::Color Cream = Hex(0xFFF6E5);
inline constexpr engine::Color Lilac = Hex(0xEDE4FF);

// Props, buttons and tools: saturated, each with a darker shade for its lower side.
inline constexpr engine::Color Candy = Hex(0xFF6FA8);
inline constexpr engine::Color CandyDark = Hex(0xD94C86);
inline constexpr engine::Color Aqua = Hex(0x2EC4D6);
inline constexpr engine::Color AquaDark = Hex(0x1C97A8);
inline constexpr engine::Color Sunshine = Hex(0xFFC93C);
inline constexpr engine::Color SunshineDark = Hex(0xE39A12);
inline constexpr engine::Color Grass = Hex(0x6CCB5F);
inline constexpr engine::Color GrassDark = Hex(0x45A13A);
inline constexpr engine::Color Grape = Hex(0x9B6BFF);
inline constexpr engine::Color GrapeDark = Hex(0x7047D6);
inline constexpr engine::Color Coral = Hex(0xFF8A65);
inline constexpr engine::Color CoralDark = Hex(0xD9623E);
inline constexpr engine::Color Steel = Hex(0xB9C3D0);
inline constexpr engine::Color SteelDark = Hex(0x7D8899);

// The cat: fur tones with a lighter muzzle and belly, pink nose and inner ears.
inline constexpr engine::Color FurCream = Hex(0xF6E3C6);
inline constexpr engine::Color FurGinger = Hex(0xF2A65A);
inline constexpr engine::Color FurGrey = Hex(0xB8BCC8);
inline constexpr engine::Color FurWhite = Hex(0xFFFBF5);
inline constexpr engine::Color FurCocoa = Hex(0xB07D56);
inline constexpr engine::Color Muzzle = Hex(0xFFF4E8);
inline constexpr engine::Color InnerEar = Hex(0xFF9EB5);
inline constexpr engine::Color Nose = Hex(0xFF7F9E);
inline constexpr engine::Color EyeDark = Hex(0x3A2A3A);
inline constexpr engine::Color EyeIris = Hex(0x6FB8FF);

// Effects at a tool's tip.
inline constexpr engine::Color Foam = Hex(0xFFFFFF, 0.9f);
inline constexpr engine::Color Water = Hex(0x8FD3FF, 0.8f);
inline constexpr engine::Color Dirt = Hex(0x8A5A3B);

}  // namespace art::palette
