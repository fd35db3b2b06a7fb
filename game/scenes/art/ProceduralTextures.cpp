#include "game/scenes/art/ProceduralTextures.h"

#include <cmath>

namespace art {

namespace {

engine::Color Hue(float hue, float saturation = 0.6f, float value = 0.95f) {
  const float h = std::fmod(hue, 1.0f) * 6.0f;
  const float c = value * saturation;
  const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
  const float m = value - c;
  float r = 0, g = 0, b = 0;
  if (h < 1) r = c, g = x;
  else if (h < 2) r = x, g = c;
  else if (h < 3) g = c, b = x;
  else if (h < 4) g = x, b = c;
  else if (h < 5) r = x, b = c;
  else r = c, b = x;
  return {r + m, g + m, b + m, 1.0f};
}

// A soft fur grain, so flat colours read as a surface.
float Grain(float u, float v) { return 0.04f * std::sin(u * 91.0f + std::sin(v * 37.0f) * 3.0f); }

engine::Color Shade(engine::Color base, float amount) {
  return {std::clamp(base.r + amount, 0.0f, 1.0f), std::clamp(base.g + amount, 0.0f, 1.0f),
          std::clamp(base.b + amount, 0.0f, 1.0f), base.a};
}

const engine::Color kTones[] = {
    {0.98f, 0.80f, 0.55f, 1.0f},  // ginger cream
    {0.85f, 0.85f, 0.88f, 1.0f},  // silver
    {0.55f, 0.42f, 0.35f, 1.0f},  // chocolate
    {0.98f, 0.95f, 0.92f, 1.0f},  // snow
};

std::vector<TexturePtr> Tones(const std::string& part, float grain) {
  std::vector<TexturePtr> tones;
  int index = 0;
  for (const engine::Color& tone : kTones) {
    tones.push_back(Drawn(part + "Tone" + std::to_string(index++), 64,
                          [&](float u, float v) { return Shade(tone, grain * Grain(u, v)); }));
  }
  return tones;
}

}  // namespace

TexturePtr Drawn(const std::string& name, int size, const std::function<engine::Color(float, float)>& texel) {
  auto texture = engine::Texture::Create(size, size, name);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      texture->SetPixel(x, y, texel((static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                                    (static_cast<float>(y) + 0.5f) / static_cast<float>(size)));
  return texture;
}

std::vector<TexturePtr> FaceTones() { return Tones("Face", 1.0f); }
std::vector<TexturePtr> BodyTones() { return Tones("Body", 2.0f); }

TexturePtr Transparent() { return engine::Texture::Solid(4, 4, engine::Color::Clear, "Transparent"); }

TexturePtr DirtyFace() {
  return Drawn("DirtyFace", 64, [](float u, float v) {
    const float spots = std::sin(u * 23.0f) * std::sin(v * 19.0f);
    return spots > 0.55f ? engine::Color(0.45f, 0.35f, 0.25f, 1.0f) : Shade(kTones[0], -0.15f + Grain(u, v));
  });
}

std::vector<TexturePtr> ToolSkins(const std::string& tool, int count) {
  std::vector<TexturePtr> skins;
  for (int i = 0; i < count; ++i) {
    const engine::Color main = Hue(0.13f * static_cast<float>(i) + 0.05f * static_cast<float>(tool.size()));
    const engine::Color accent = Hue(0.13f * static_cast<float>(i) + 0.5f, 0.4f, 1.0f);
    skins.push_back(Drawn(tool + "Skin" + std::to_string(i), 32, [&, i](float u, float v) {
      switch (i % 3) {
        case 0: return std::fmod(u * 4.0f, 1.0f) < 0.5f ? main : accent;                          // stripes
        case 1: return std::hypot(std::fmod(u * 4.0f, 1.0f) - 0.5f, std::fmod(v * 4.0f, 1.0f) - 0.5f) < 0.25f
                           ? accent : main;                                                      // dots
        default: return (static_cast<int>(u * 4.0f) + static_cast<int>(v * 4.0f)) % 2 ? main : accent;  // checks
      }
    }));
  }
  return skins;
}

std::vector<TexturePtr> Swatches(const std::string& prefix, int count) {
  return ToolSkins(prefix, count);
}

}  // namespace art
