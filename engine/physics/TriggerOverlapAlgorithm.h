#pragma once
// TriggerOverlapAlgorithm: Bullet's narrow phase for a pair of convex shapes,
// cheaper where one side is a trigger. A trigger needs to know only whether
// the two shapes overlap; Bullet's convex algorithm also measures how deep
// (EPA) whenever they do, which is most of the physics step's time while a
// watcher's kinematic ragdoll bones stand inside its stage's trigger and its
// own view and touch volumes. Here a trigger pair runs GJK alone and reports
// one contact point at distance ≤ 0 while the shapes overlap (margins
// included); a solid pair goes to Bullet's algorithm unchanged.
#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btPersistentManifold;

namespace Engine {

class TriggerOverlapAlgorithm : public btCollisionAlgorithm {
 public:
  // Makes every convex pair that Bullet gives its convex algorithm use this one.
  struct CreateFunc : btCollisionAlgorithmCreateFunc {
    explicit CreateFunc(btCollisionAlgorithmCreateFunc* solid) : solid(solid) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
    btCollisionAlgorithmCreateFunc* solid;  // Bullet's convex algorithm
  };
  // Registers `func` (which must outlive the dispatcher's use of it) for those pairs.
  static void Install(btCollisionDispatcher& dispatcher, btDefaultCollisionConfiguration& config, CreateFunc& func);

  TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, btCollisionAlgorithmCreateFunc* solid);
  ~TriggerOverlapAlgorithm() override;

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1, const btDispatcherInfo& info,
                                 btManifoldResult* result) override;
  void getAllContactManifolds(btManifoldArray& manifolds) override;

 private:
  // False when GJK could not decide; the solid algorithm answers then.
  bool ProcessTrigger(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                      btManifoldResult* result);
  btCollisionAlgorithm* Solid(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1);

  btCollisionAlgorithmCreateFunc* solidFunc_;
  btCollisionAlgorithm* solid_ = nullptr;  // made on first solid use
  btPersistentManifold* sharedManifold_;    // given by a compound pair, or null
  btPersistentManifold* ownManifold_ = nullptr;
};

}  // namespace Engine
