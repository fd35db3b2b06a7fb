/*
 * Keeps builder functions by name and runs them to make scene objects: one cached, inactive
 * prototype per name, and a fresh clone for each Instantiate. A Template handle holds just the
 * library and a name, so the builder is looked up at the time of use. Both paths run the builder
 * inside the world's Build and return null when that reports failure.
 */
#include "engine/templates.h"

#include "engine/debug_log.h"
#include "engine/world.h"

namespace engine {

const std::string& Template::Name() const { return name_; }

SceneObject* Template::Prototype() const { return library_ ? library_->Prototype(name_) : nullptr; }

Template TemplateLibrary::Register(std::string name, TemplateBuilder builder) {
  if (!builder) {
    DebugLog::Error("Template '" + name + "' has no builder");
    return {};
  }
  // Registering a name again replaces its builder, and handles given out earlier spawn with the
  // new one.
  builders_[name] = std::move(builder);
  return Template(this, std::move(name));
}

Template TemplateLibrary::Find(std::string_view name) {
  if (!Has(name)) {
    DebugLog::Error("No template named '" + std::string(name) + "'");
    return {};
  }
  return Template(this, std::string(name));
}

// An unknown name gives null without an error line. The cache is filled only after a successful
// build, so a failed one is tried again on the next call.
SceneObject* TemplateLibrary::Prototype(const std::string& name) {
  auto known = prototypes_.find(name);
  if (known != prototypes_.end()) return known->second;
  auto builder = builders_.find(name);
  if (builder == builders_.end()) return nullptr;
  // The holder's root is inactive before the builder runs, so nothing in it ever wakes.
  SceneObject& root = world_.PrototypeHolder().CreateObject(name);
  root.SetActive(false);
  if (!world_.Build([&] { builder->second(root); }, &root)) return nullptr;
  prototypes_[name] = &root;
  return &root;
}

SceneObject* TemplateLibrary::Spawn(const Template& tmpl, Transform* parent, const Vec3* position,
                                    const Quat* rotation) {
  // The end iterator stands for both an unset handle and an unregistered name, so one test catches
  // both.
  auto builder = tmpl.IsSet() ? builders_.find(tmpl.Name()) : builders_.end();
  if (builder == builders_.end()) {
    DebugLog::Error(tmpl.IsSet() ? "No template named '" + tmpl.Name() + "' to instantiate"
                                 : "Cannot instantiate a template that is not set");
    return nullptr;
  }
  SceneObject* root = &world_.CreateObject(tmpl.Name() + "(Clone)");
  // Parented before the build, so that SetPosition and SetRotation below can convert the world
  // pose into the parent's space.
  if (parent) root->SetParent(&parent->Object(), false);
  const bool built = world_.Build(
      [&] {
        builder->second(*root);
        // The pose asked for wins over whatever pose the template gives its root.
        if (position) root->transform.SetPosition(*position);
        if (rotation) root->transform.SetRotation(*rotation);
      },
      root);
  return built ? root : nullptr;
}

// The null pose pointers leave the root wherever its builder puts it.
SceneObject* TemplateLibrary::Instantiate(const Template& tmpl, Transform* parent) {
  return Spawn(tmpl, parent, nullptr, nullptr);
}

SceneObject* TemplateLibrary::Instantiate(const Template& tmpl, const Vec3& position, const Quat& rotation,
                                          Transform* parent) {
  return Spawn(tmpl, parent, &position, &rotation);
}

}  // namespace engine
