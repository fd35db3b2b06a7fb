#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/color.h"
#include "engine/math.h"
#include "engine/texture.h"

namespace engine {

// How a surface is drawn (a shader name) and the named properties it reads: colours,
// floats, vectors and textures, each texture with an offset and scale of its coordinates.
//
// Materials are shared: every renderer that holds the same one shows a change to it at
// once. A renderer that needs its own look asks for a material instance, a copy that
// only it holds.
//
// Reading a property that was never set gives a neutral value (white, 0, no texture, an
// offset of 0 and a scale of 1), so a tint that was never set leaves a surface as it is.
// Non-finite numbers are refused with an error line and the property keeps its value.
class Material {
 public:
  // Lit surfaces are shaded by the scene's light; unlit ones show colour times texture.
  // See-through surfaces are unlit and drawn after everything solid, back to front, as is
  // any material whose main colour is not fully opaque.
  static constexpr std::string_view kLit = "Lit";
  static constexpr std::string_view kUnlit = "Unlit";
  static constexpr std::string_view kSeeThrough = "SeeThrough";

  static constexpr std::string_view kMainColor = "_Color";
  static constexpr std::string_view kMainTexture = "_MainTex";

  explicit Material(std::string_view shader = kLit, std::string name = {});
  static std::shared_ptr<Material> Create(std::string_view shader = kLit, std::string name = {});
  Material& operator=(const Material&) = delete;

  // A copy with properties of its own (the textures themselves stay shared), named
  // "<name> (Instance)".
  std::shared_ptr<Material> Instantiate() const;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Shader() const { return shader_; }
  void SetShader(std::string_view shader) { shader_ = shader; }
  bool IsLit() const { return shader_ != kUnlit && shader_ != kSeeThrough; }
  bool IsSeeThrough() const { return shader_ == kSeeThrough || MainColor().a < 1.0f; }

  bool HasProperty(std::string_view property) const;

  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, const Color& color);
  float GetFloat(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  Vec4 GetVector(std::string_view property) const;
  void SetVector(std::string_view property, const Vec4& value);

  // An empty texture clears the picture but keeps the property and its offset and scale.
  std::shared_ptr<Texture> GetTexture(std::string_view property) const;
  void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
  Vec2 GetTextureOffset(std::string_view property) const;
  void SetTextureOffset(std::string_view property, const Vec2& offset);
  Vec2 GetTextureScale(std::string_view property) const;
  void SetTextureScale(std::string_view property, const Vec2& scale);

  Color MainColor() const { return GetColor(kMainColor); }
  void SetMainColor(const Color& color) { SetColor(kMainColor, color); }
  std::shared_ptr<Texture> MainTexture() const { return GetTexture(kMainTexture); }
  void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(kMainTexture, std::move(texture)); }

 private:
  struct TextureProperty {
    std::shared_ptr<Texture> texture;
    Vec2 offset{0.0f};
    Vec2 scale{1.0f};
  };
  template <class T>
  using Table = std::map<std::string, T, std::less<>>;

  Material(const Material&) = default;
  bool Refuse(std::string_view property, bool finite) const;
  TextureProperty* FindTexture(std::string_view property);
  const TextureProperty* FindTexture(std::string_view property) const;

  std::string name_;
  std::string shader_;
  Table<Color> colors_;
  Table<float> floats_;
  Table<Vec4> vectors_;
  Table<TextureProperty> textures_;
};

}  // namespace engine
