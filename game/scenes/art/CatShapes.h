#pragma once

#include <memory>

#include "engine/mesh.h"

// The rounded shapes the cat is made of, beyond the engine's spheres and capsules.
namespace art {

// A grid `width` x `height` that lies on the front of a sphere of `radius` whose centre is
// `centre` (in the grid's own space, behind it along +Z), `lift` in front of its surface.
// It faces -Z and is textured like a quad of that size seen from the front, so a face
// picture (and the paint put on it) sits where a flat face would, wrapped onto the head.
std::shared_ptr<engine::Mesh> FacePatch(float width, float height, const engine::Vec3& centre, float radius,
                                        float lift);
// A cat's ear: a rounded cone `height` tall on an oval base `width` x `depth`, pointing up.
std::shared_ptr<engine::Mesh> Ear(float width, float depth, float height);

}  // namespace art
