#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math.h"

namespace engine {

class SceneObject;
class Transform;
class TemplateLibrary;

// Fills a fresh root object (already named) with the template's children and components.
using TemplateBuilder = std::function<void(SceneObject& root)>;

// A handle to a registered template, as scene data holds it in a field.
class Template {
 public:
  Template() = default;
  bool IsSet() const { return library_ != nullptr; }
  explicit operator bool() const { return IsSet(); }
  const std::string& Name() const;
  // The template's own inactive instance: never woken, never stepped; for reading
  // its name and calling its preparation interface.
  SceneObject* Prototype() const;
  template <class T>
  T* PrototypeComponent() const;
  bool operator==(const Template& other) const { return library_ == other.library_ && name_ == other.name_; }

 private:
  friend class TemplateLibrary;
  Template(TemplateLibrary* library, std::string name) : library_(library), name_(std::move(name)) {}
  TemplateLibrary* library_ = nullptr;
  std::string name_;
};

class TemplateLibrary {
 public:
  explicit TemplateLibrary(class World& world) : world_(world) {}
  Template Register(std::string name, TemplateBuilder builder);
  // An unregistered name gives an unset handle and an error line.
  Template Find(std::string_view name);
  bool Has(std::string_view name) const { return builders_.count(std::string(name)) > 0; }

  // Builds a fresh copy named "<template name>(Clone)" in the active scene (or under
  // the parent), woken once it is complete. An unset template gives nullptr and an error.
  SceneObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);
  SceneObject* Instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation,
                           Transform* parent = nullptr);

  SceneObject* Prototype(const std::string& name);

 private:
  friend class Template;
  SceneObject* Spawn(const Template& tmpl, Transform* parent, const Vec3* position, const Quat* rotation);
  World& world_;
  std::map<std::string, TemplateBuilder, std::less<>> builders_;
  std::map<std::string, SceneObject*, std::less<>> prototypes_;
};

}  // namespace engine

#include "engine/scene_object.h"

namespace engine {
template <class T>
T* Template::PrototypeComponent() const {
  SceneObject* prototype = Prototype();
  return prototype ? prototype->GetComponent<T>() : nullptr;
}
}  // namespace engine
