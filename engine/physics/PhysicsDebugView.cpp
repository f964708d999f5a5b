#include "engine/physics/PhysicsDebugView.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletConvert.h"
#include "engine/render/DebugDraw.h"

namespace Engine {
namespace {

// Bullet's shape drawing (spheres, capsules, hulls, compounds and triangle
// meshes) in terms of lines, forwarded to DebugDraw.
class LineSink : public btIDebugDraw {
 public:
  explicit LineSink(DebugDraw& out) : out_(out) {}
  void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override {
    out_.AddLine(FromBt(from), FromBt(to), Color{color.x(), color.y(), color.z(), 1.0f});
  }
  void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
  void reportErrorWarning(const char*) override {}
  void draw3dText(const btVector3&, const char*) override {}
  void setDebugMode(int mode) override { mode_ = mode; }
  int getDebugMode() const override { return mode_; }

 private:
  DebugDraw& out_;
  int mode_ = DBG_DrawWireframe;
};

}  // namespace

Color PhysicsDebugView::ColorOf(const btCollisionObject& o) {
  if (o.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return kTrigger;
  // Body-less colliders are kinematic objects to Bullet (posed from their
  // transforms), but to the level they are its static geometry.
  if (o.getUserIndex() != kOwnerRigidbody) return kStatic;
  if (o.getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT) return kKinematic;
  int state = o.getActivationState();
  if (state == ISLAND_SLEEPING || state == DISABLE_SIMULATION) return kSleeping;
  return kDynamic;
}

void PhysicsDebugView::Draw(btCollisionWorld& world, DebugDraw& out) {
  LineSink sink(out);
  btIDebugDraw* previous = world.getDebugDrawer();
  world.setDebugDrawer(&sink);
  const btCollisionObjectArray& objects = world.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    const btCollisionObject* o = objects[i];
    Color c = ColorOf(*o);
    world.debugDrawObject(o->getWorldTransform(), o->getCollisionShape(), btVector3(c.r, c.g, c.b));
  }
  world.setDebugDrawer(previous);
}

}  // namespace Engine
