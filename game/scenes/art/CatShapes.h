#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/mesh.h"

// The rounded shapes the cat is made of, beyond the engine's spheres and capsules.
namespace art {

// Where a point of a bent quad goes, and which way it faces there.
struct BentPoint {
  engine::Vec3 position;
  engine::Vec3 normal;
};
// A grid `width` x `height`, textured like the engine's quad of that size seen from the
// front (u along +X, v downwards) and wound as it is, whose points `bend` moves off the
// flat: it is given a point of the flat quad, in the quad's own space.
std::shared_ptr<engine::Mesh> BentQuad(const std::string& name, float width, float height,
                                       const std::function<BentPoint(engine::Vec2 flat)>& bend);
// A grid `width` x `height` that lies on the front of a sphere of `radius` whose centre is
// `centre` (in the grid's own space, behind it along +Z), `lift` in front of its surface.
// It faces -Z and is textured like a quad of that size seen from the front, so a face
// picture (and the paint put on it) sits where a flat face would, wrapped onto the head.
std::shared_ptr<engine::Mesh> FacePatch(float width, float height, const engine::Vec3& centre, float radius,
                                        float lift);
// A cat's ear: a rounded cone `height` tall on an oval base `width` x `depth`, pointing up.
std::shared_ptr<engine::Mesh> Ear(float width, float depth, float height);

}  // namespace art
