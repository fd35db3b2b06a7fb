/*
 * Keeps a material's shader properties by name in separate tables for colours, floats, vectors and
 * textures. Setters check numeric values through Refuse and then write with Store or FindTexture;
 * getters look the name up and fall back to a fixed default when it is absent. A texture entry
 * holds the texture, its offset and its scale together, and setting any one of them creates the
 * entry.
 */
#include "engine/material.h"

#include <cmath>

#include "engine/debug_log.h"

namespace engine {

namespace {

// Gives a pointer to the value inside the table, or null when the name is absent, so callers can
// tell a missing property from one set to its default.
template <class Table>
auto Lookup(const Table& table, std::string_view property) -> decltype(&table.begin()->second) {
  const auto found = table.find(property);
  return found == table.end() ? nullptr : &found->second;
}

template <class Table, class T>
void Store(Table& table, std::string_view property, const T& value) {
  // The key string is built only for a new name; overwriting an existing value needs none.
  const auto found = table.find(property);
  if (found == table.end()) {
    table.emplace(std::string(property), value);
  } else {
    found->second = value;
  }
}

bool Finite(float v) { return std::isfinite(v); }
bool Finite(const Vec2& v) { return Finite(v.x) && Finite(v.y); }
bool Finite(const Vec4& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z) && Finite(v.w); }
bool Finite(const Color& c) { return Finite(c.r) && Finite(c.g) && Finite(c.b) && Finite(c.a); }

}  // namespace

Material::Material(std::string_view shader, std::string name) : name_(std::move(name)), shader_(shader) {}

std::shared_ptr<Material> Material::Create(std::string_view shader, std::string name) {
  return std::make_shared<Material>(shader, std::move(name));
}

std::shared_ptr<Material> Material::Instantiate() const {
  std::shared_ptr<Material> copy(new Material(*this));
  // The suffix is added on each call, so an instance of an instance ends in "(Instance)
  // (Instance)".
  copy->name_ = name_ + " (Instance)";
  return copy;
}

// Returns true when the value must be dropped. One NaN or infinite component refuses the whole
// value, and the property keeps what it had before.
bool Material::Refuse(std::string_view property, bool finite) const {
  if (finite) return false;
  DebugLog::Error("Material \"" + name_ + "\": ignored a non-finite value for " + std::string(property));
  return true;
}

// The tables are independent, so one name can hold a colour and a float at once. A texture entry
// counts even while its texture is null.
bool Material::HasProperty(std::string_view property) const {
  return Lookup(colors_, property) || Lookup(floats_, property) || Lookup(vectors_, property) ||
         Lookup(textures_, property);
}

Color Material::GetColor(std::string_view property) const {
  const Color* color = Lookup(colors_, property);
  return color ? *color : Color::White;
}

void Material::SetColor(std::string_view property, const Color& color) {
  if (!Refuse(property, Finite(color))) Store(colors_, property, color);
}

float Material::GetFloat(std::string_view property) const {
  const float* value = Lookup(floats_, property);
  return value ? *value : 0.0f;
}

void Material::SetFloat(std::string_view property, float value) {
  if (!Refuse(property, Finite(value))) Store(floats_, property, value);
}

Vec4 Material::GetVector(std::string_view property) const {
  const Vec4* value = Lookup(vectors_, property);
  return value ? *value : Vec4{0.0f};
}

void Material::SetVector(std::string_view property, const Vec4& value) {
  if (!Refuse(property, Finite(value))) Store(vectors_, property, value);
}

// The non-const form adds a missing entry, while the const form returns null, so reading a
// property never makes HasProperty true.
Material::TextureProperty* Material::FindTexture(std::string_view property) {
  const auto found = textures_.find(property);
  if (found != textures_.end()) return &found->second;
  return &textures_.emplace(std::string(property), TextureProperty{}).first->second;
}

const Material::TextureProperty* Material::FindTexture(std::string_view property) const {
  return Lookup(textures_, property);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
  const TextureProperty* slot = FindTexture(property);
  return slot ? slot->texture : nullptr;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  // Setting null takes the texture away but keeps the entry with its offset and scale.
  FindTexture(property)->texture = std::move(texture);
}

Vec2 Material::GetTextureOffset(std::string_view property) const {
  const TextureProperty* slot = FindTexture(property);
  return slot ? slot->offset : Vec2{0.0f};
}

void Material::SetTextureOffset(std::string_view property, const Vec2& offset) {
  // The check comes before FindTexture, so a refused offset does not create an entry.
  if (!Refuse(property, Finite(offset))) FindTexture(property)->offset = offset;
}

Vec2 Material::GetTextureScale(std::string_view property) const {
  const TextureProperty* slot = FindTexture(property);
  // Scale falls back to 1, not 0, which together with the zero offset leaves texture coordinates
  // unchanged.
  return slot ? slot->scale : Vec2{1.0f};
}

void Material::SetTextureScale(std::string_view property, const Vec2& scale) {
  if (!Refuse(property, Finite(scale))) FindTexture(property)->scale = scale;
}

}  // namespace engine
