#include "engine/nav/NavSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavDebugView.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/render/DebugDraw.h"

namespace Engine {
namespace {

constexpr int kCrowdCapacity = 256;
constexpr float kMinCrowdRadius = 2.0f;
// The widest agent or obstacle a crowd takes. The crowd searches a box of
// twice its widest member for the nearest polygon at every bind, tile by
// tile: a radius of thousands of metres is millions of tiles and a hang.
constexpr float kMaxCrowdRadius = 25.0f;

// Logs and returns true for a member wider than the crowd takes.
bool TooWideForTheCrowd(float radius, const GameObject& go, const char* what) {
  if (radius <= kMaxCrowdRadius) return false;
  char sizes[96];
  std::snprintf(sizes, sizeof sizes, "a radius of %g m is wider than a crowd takes (%g m)", radius, kMaxCrowdRadius);
  Log::Error(std::string(what) + " on \"" + Scene::PathOf(go) + "\": " + sizes + "; it is left off the mesh");
  return true;
}
// A destination is projected from within this box around it.
constexpr float kDestinationExtents[3] = {4.0f, 4.0f, 4.0f};
// Within this of the destination (stopping distance 0) the agent is placed on it.
constexpr float kArrivalSnap = 0.01f;
// Moves of the transform smaller than this are our own float noise, not a warp.
constexpr float kWarpTolerance = 1e-4f;
// How much faster than its speed the crowd may be told to go while braking
// (see BrakingSpeed).
constexpr float kMaxBrakeBoost = 4.0f;
constexpr unsigned char kAgentFlags =
    DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

void ZeroVelocity(dtCrowdAgent& ag) {
  dtVset(ag.vel, 0, 0, 0);
  dtVset(ag.nvel, 0, 0, 0);
  dtVset(ag.dvel, 0, 0, 0);
}

bool EndInCorners(const dtCrowdAgent& ag) {
  return ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
}

// From the agent along its corners (only meaningful when the end is among them).
float CornerDistance(const dtCrowdAgent& ag) {
  float sum = 0;
  const float* prev = ag.npos;
  for (int i = 0; i < ag.ncorners; ++i) {
    sum += dtVdist(prev, &ag.cornerVerts[i * 3]);
    prev = &ag.cornerVerts[i * 3];
  }
  return sum;
}

}  // namespace

NavSystem::NavSystem() : crowd_(nullptr, [](dtCrowd* c) { dtFreeCrowd(c); }) {}

NavSystem::~NavSystem() {
  for (NavMeshAgent* a : agents_) {
    a->system_ = nullptr;
    a->crowdIndex_ = -1;
  }
  for (NavMeshObstacle* o : obstacles_) {
    o->system_ = nullptr;
    o->crowdIndex_ = -1;
  }
  for (NavMeshSurface* s : surfaces_) s->system_ = nullptr;
}

NavSystem& NavSystem::Of(Runtime& runtime) {
  NavSystem& nav = runtime.Get<NavSystem>();
  if (!nav.installed_) {
    nav.installed_ = true;
    NavSystem* self = &nav;
    runtime.AtPoint(FramePoint::Navigation, [self](float dt) { self->Update(dt); });
    DebugDraw::Of(runtime).AddSource([self](DebugDraw& out) {
      if (self->edgesVersion_ != self->meshVersion_) {
        self->edgesVersion_ = self->meshVersion_;
        self->liveEdges_ = self->liveMesh_ ? self->liveMesh_->PolygonEdges() : std::vector<Vector3>{};
      }
      NavDebugView::Draw(*self, self->liveEdges_, out);
    });
  }
  return nav;
}

void NavSystem::PrepareBeforeCreation(const std::vector<Component*>& comingUp) {
  const TypeInfo* surfaceType = &TypeOf<NavMeshSurface>();
  const TypeInfo* agentType = &TypeOf<NavMeshAgent>();
  // Every surface first, so agents anywhere in the batch find the mesh.
  for (Component* c : comingUp)
    if (&c->Type() == surfaceType && c->Enabled()) static_cast<NavMeshSurface*>(c)->PrepareBeforeCreation();
  for (Component* c : comingUp)
    if (&c->Type() == agentType && c->Enabled()) static_cast<NavMeshAgent*>(c)->BindBeforeCreation();
}

void NavSystem::InstallCreationPass() { Lifecycle::AddPreCreationPass(&NavSystem::PrepareBeforeCreation); }

NavMesh* NavSystem::LiveMesh() const { return liveMesh_.get(); }

// ---- surfaces and the crowd ----

void NavSystem::AddSurface(NavMeshSurface& s) {
  if (s.system_ == this) return;
  s.system_ = this;
  surfaces_.push_back(&s);
  RebuildCrowd();
}

void NavSystem::RemoveSurface(NavMeshSurface& s) {
  if (s.system_ != this) return;
  s.system_ = nullptr;
  bool wasLive = !surfaces_.empty() && surfaces_.back() == &s;
  surfaces_.erase(std::remove(surfaces_.begin(), surfaces_.end(), &s), surfaces_.end());
  if (wasLive) RebuildCrowd();
}

void NavSystem::SurfaceChanged(NavMeshSurface& s) {
  if (!surfaces_.empty() && surfaces_.back() == &s) RebuildCrowd();
}

float NavSystem::CrowdRadiusNeeded() const {
  float r = kMinCrowdRadius;
  for (const NavMeshAgent* a : agents_) r = std::max(r, a->radius);
  for (const NavMeshObstacle* o : obstacles_) r = std::max(r, o->AvoidanceRadius());
  return std::min(r, kMaxCrowdRadius);
}

// A new crowd on the live mesh: every agent rebinds where it stands, without
// a path, and every obstacle is placed again.
void NavSystem::RebuildCrowd() {
  for (NavMeshAgent* a : agents_) {
    a->crowdIndex_ = -1;
    a->hasPath_ = false;
  }
  for (NavMeshObstacle* o : obstacles_) o->crowdIndex_ = -1;
  crowd_.reset();
  liveMesh_.reset();
  ++meshVersion_;
  if (!surfaces_.empty()) liveMesh_ = surfaces_.back()->GetNavMesh();
  if (!liveMesh_) return;
  crowdRadius_ = CrowdRadiusNeeded();
  crowd_.reset(dtAllocCrowd());
  if (!crowd_->init(kCrowdCapacity, crowdRadius_, liveMesh_->Detour())) {
    Log::Error("navigation: the crowd could not be set up on the live mesh");
    crowd_.reset();
    return;
  }
  for (NavMeshObstacle* o : obstacles_) Bind(*o);
  for (NavMeshAgent* a : agents_) Bind(*a);
}

// ---- agents ----

void NavSystem::Add(NavMeshAgent& a) {
  if (a.system_ == this) return;
  a.system_ = this;
  a.hasPath_ = false;
  agents_.push_back(&a);
  if (crowd_ && a.radius > crowdRadius_ && crowdRadius_ < kMaxCrowdRadius) {
    RebuildCrowd();
    return;
  }
  Bind(a);
}

void NavSystem::Remove(NavMeshAgent& a) {
  if (a.system_ != this) return;
  Unbind(a);
  a.system_ = nullptr;
  a.hasPath_ = false;
  agents_.erase(std::remove(agents_.begin(), agents_.end(), &a), agents_.end());
}

void NavSystem::Bind(NavMeshAgent& a) {
  a.crowdIndex_ = -1;
  a.hasPath_ = false;
  a.lastWritten_ = a.GetTransform().Position();
  if (!crowd_ || TooWideForTheCrowd(a.radius, a.GetGameObject(), "NavMeshAgent")) return;
  dtCrowdAgentParams params{};
  a.appliedMaxSpeed_ = -1;
  const float pos[3] = {a.lastWritten_.x, a.lastWritten_.y, a.lastWritten_.z};
  params.radius = a.radius;
  params.height = a.height;
  params.maxAcceleration = a.acceleration;
  params.maxSpeed = a.stopped_ ? 0 : a.speed;
  params.collisionQueryRange = std::max(a.radius * 12.0f, a.radius + crowdRadius_ * 2);
  params.pathOptimizationRange = std::max(a.radius * 30.0f, 10.0f);
  params.updateFlags = kAgentFlags;
  params.userData = &a;
  int idx = crowd_->addAgent(pos, &params);
  if (idx < 0) {
    Log::Error("NavMeshAgent on \"" + Scene::PathOf(a.GetGameObject()) + "\": the crowd is full");
    return;
  }
  if (crowd_->getAgent(idx)->state == DT_CROWDAGENT_STATE_INVALID) {
    crowd_->removeAgent(idx);
    if (!a.warnedOffMesh_)
      Log::Warning("NavMeshAgent on \"" + Scene::PathOf(a.GetGameObject()) + "\": not on the navigation mesh");
    a.warnedOffMesh_ = true;
    return;
  }
  a.crowdIndex_ = idx;
}

void NavSystem::Unbind(NavMeshAgent& a) {
  if (crowd_ && a.crowdIndex_ >= 0) crowd_->removeAgent(a.crowdIndex_);
  a.crowdIndex_ = -1;
}

bool NavSystem::SetDestination(NavMeshAgent& a, Vector3 target) {
  if (a.crowdIndex_ < 0 || !crowd_) {
    Log::Error("NavMeshAgent on \"" + Scene::PathOf(a.GetGameObject()) +
               "\": SetDestination needs an enabled agent on a navigation mesh");
    return false;
  }
  const float p[3] = {target.x, target.y, target.z};
  dtPolyRef ref = 0;
  float nearest[3];
  const dtNavMeshQuery* query = crowd_->getNavMeshQuery();
  query->findNearestPoly(p, kDestinationExtents, crowd_->getFilter(0), &ref, nearest);
  if (!ref) {
    Log::Error("NavMeshAgent on \"" + Scene::PathOf(a.GetGameObject()) + "\": no navigation mesh near the destination");
    return false;
  }
  if (!crowd_->requestMoveTarget(a.crowdIndex_, ref, nearest)) return false;
  a.destination_ = V(nearest);
  a.hasPath_ = true;
  return true;
}

void NavSystem::SetStopped(NavMeshAgent& a, bool stopped) {
  a.stopped_ = stopped;
  if (!crowd_ || a.crowdIndex_ < 0) return;
  if (stopped) ZeroVelocity(*crowd_->getEditableAgent(a.crowdIndex_));
  ApplyParameters(a, true);
}

void NavSystem::ResetPath(NavMeshAgent& a) {
  a.hasPath_ = false;
  if (!crowd_ || a.crowdIndex_ < 0) return;
  crowd_->resetMoveTarget(a.crowdIndex_);
  ZeroVelocity(*crowd_->getEditableAgent(a.crowdIndex_));
}

bool NavSystem::Warp(NavMeshAgent& a, Vector3 position) {
  if (a.system_ != this) return false;
  a.GetTransform().SetPosition(position);
  Unbind(a);
  Bind(a);
  return a.crowdIndex_ >= 0;
}

bool NavSystem::PathPending(const NavMeshAgent& a) const {
  if (!crowd_ || a.crowdIndex_ < 0 || !a.hasPath_) return false;
  unsigned char s = crowd_->getAgent(a.crowdIndex_)->targetState;
  return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

NavMeshPath NavSystem::CurrentPath(const NavMeshAgent& a) const {
  NavMeshPath path;
  if (!crowd_ || a.crowdIndex_ < 0 || !a.hasPath_) return path;
  const dtCrowdAgent& ag = *crowd_->getAgent(a.crowdIndex_);
  path.corners.push_back(V(ag.npos));
  if (PathPending(a)) {
    path.corners.push_back(a.destination_);
    return path;
  }
  constexpr int kMax = 64;
  float verts[kMax * 3];
  unsigned char flags[kMax];
  dtPolyRef polys[kMax];
  // findCorners does not change the corridor; Detour just lacks the const.
  auto& corridor = const_cast<dtPathCorridor&>(ag.corridor);
  int n = corridor.findCorners(verts, flags, polys, kMax, liveMesh_->Query(), crowd_->getFilter(0));
  for (int i = 0; i < n; ++i) path.corners.push_back(V(&verts[i * 3]));
  path.complete = !ag.partial && n > 0 && (flags[n - 1] & DT_STRAIGHTPATH_END);
  return path;
}

float NavSystem::RemainingDistance(const NavMeshAgent& a) const {
  if (!a.hasPath_) return 0;
  if (PathPending(a)) return Vector3::Distance(a.GetTransform().Position(), a.destination_);
  return CurrentPath(a).Length();
}

Vector3 NavSystem::Velocity(const NavMeshAgent& a) const {
  if (!crowd_ || a.crowdIndex_ < 0) return {};
  return V(crowd_->getAgent(a.crowdIndex_)->vel);
}

// The speed the crowd is told this frame. Detour slows an agent linearly
// over the last two radii before the goal; we want it to brake so that it
// stops at the goal at its own deceleration (v = sqrt(2 a d)), so the speed
// we hand it is scaled back up by Detour's factor.
float NavSystem::BrakingSpeed(const NavMeshAgent& a) const {
  if (a.stopped_) return 0;
  const dtCrowdAgent& ag = *crowd_->getAgent(a.crowdIndex_);
  if (!a.hasPath_ || !EndInCorners(ag)) return a.speed;
  float remaining = CornerDistance(ag);
  float wanted = a.speed;
  if (a.autoBraking) wanted = std::min(wanted, std::sqrt(2.0f * a.acceleration * std::max(remaining - a.stoppingDistance, 0.0f)));
  const float slowDown = a.radius * 2;
  if (slowDown <= 0) return wanted;
  float detourScale = std::min(dtVdist2D(ag.npos, &ag.cornerVerts[(ag.ncorners - 1) * 3]), slowDown) / slowDown;
  if (detourScale <= 0) return wanted;
  return std::min(wanted / detourScale, a.speed * kMaxBrakeBoost);
}

void NavSystem::ApplyParameters(NavMeshAgent& a, bool force) {
  dtCrowdAgent& ag = *crowd_->getEditableAgent(a.crowdIndex_);
  dtCrowdAgentParams params = ag.params;
  params.radius = a.radius;
  params.height = a.height;
  params.maxAcceleration = a.acceleration;
  params.maxSpeed = BrakingSpeed(a);
  // Avoidance samples velocities on a grid scaled by the speed handed over,
  // which the braking boost makes coarse: on the last stretch the agent goes
  // straight for its goal (collisions still keep agents apart).
  params.updateFlags = kAgentFlags;
  if (a.hasPath_ && EndInCorners(ag) &&
      dtVdist2D(ag.npos, &ag.cornerVerts[(ag.ncorners - 1) * 3]) < a.radius * 2)
    params.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
  if (!force && std::memcmp(&params, &ag.params, sizeof(params)) == 0) return;
  crowd_->updateAgentParameters(a.crowdIndex_, &params);
}

// ---- obstacles ----

void NavSystem::Add(NavMeshObstacle& o) {
  if (o.system_ == this) return;
  o.system_ = this;
  obstacles_.push_back(&o);
  if (crowd_ && o.AvoidanceRadius() > crowdRadius_ && crowdRadius_ < kMaxCrowdRadius) {
    RebuildCrowd();
    return;
  }
  Bind(o);
}

void NavSystem::Remove(NavMeshObstacle& o) {
  if (o.system_ != this) return;
  Unbind(o);
  o.system_ = nullptr;
  obstacles_.erase(std::remove(obstacles_.begin(), obstacles_.end(), &o), obstacles_.end());
}

void NavSystem::Bind(NavMeshObstacle& o) {
  o.crowdIndex_ = -1;
  if (!crowd_ || TooWideForTheCrowd(o.AvoidanceRadius(), o.GetGameObject(), "NavMeshObstacle")) return;
  o.placedAt_ = o.WorldCentre();
  const float pos[3] = {o.placedAt_.x, o.placedAt_.y, o.placedAt_.z};
  dtCrowdAgentParams params{};
  params.radius = o.AvoidanceRadius();
  params.height = std::max(o.WorldHeight(), 0.01f);
  params.collisionQueryRange = params.radius;
  params.pathOptimizationRange = params.radius;
  params.updateFlags = 0;
  params.userData = &o;
  int idx = crowd_->addAgent(pos, &params);
  if (idx < 0) return;
  o.crowdIndex_ = idx;
}

void NavSystem::Unbind(NavMeshObstacle& o) {
  if (crowd_ && o.crowdIndex_ >= 0) crowd_->removeAgent(o.crowdIndex_);
  o.crowdIndex_ = -1;
}

// Obstacles never move by the crowd: each frame they are put back where
// their transforms are (placed anew when they moved on).
void NavSystem::PlaceObstacle(NavMeshObstacle& o) {
  Vector3 at = o.WorldCentre();
  if (Vector3::Distance(at, o.placedAt_) > 0.01f) {
    Unbind(o);
    Bind(o);
    return;
  }
  if (o.crowdIndex_ < 0) return;
  dtCrowdAgent& ag = *crowd_->getEditableAgent(o.crowdIndex_);
  dtVcopy(ag.npos, ag.corridor.getPos());
  ZeroVelocity(ag);
}

// ---- the frame ----

void NavSystem::Update(float dt) {
  if (!crowd_ || dt <= 0) return;
  // No hook runs in this loop; an agent that left is removed in place.
  for (size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent& a = *agents_[i];
    // Bound before its creation hooks and disabled by one of them (no
    // disable hook came): out of the simulation.
    if (!a.IsActiveAndEnabled()) {
      Remove(a);
      --i;
      continue;
    }
    // Moved by code: warped there (an agent that was off the mesh tries
    // again where it was put).
    if (Vector3::Distance(a.GetTransform().Position(), a.lastWritten_) > kWarpTolerance) {
      Unbind(a);
      Bind(a);
    }
    if (a.crowdIndex_ < 0) continue;
    if (a.stopped_) ZeroVelocity(*crowd_->getEditableAgent(a.crowdIndex_));
    ApplyParameters(a, false);
  }
  for (NavMeshObstacle* o : obstacles_) PlaceObstacle(*o);
  crowd_->update(dt, nullptr);
  std::vector<NavMeshAgent*> arrived;
  for (NavMeshAgent* a : agents_)
    if (a->crowdIndex_ >= 0 && AfterStep(*a, dt)) arrived.push_back(a);
  // Handlers may disable or rebind agents: raised once every agent has moved.
  for (NavMeshAgent* a : arrived)
    if (std::find(agents_.begin(), agents_.end(), a) != agents_.end()) a->Arrived();
}

bool NavSystem::AfterStep(NavMeshAgent& a, float dt) {
  dtCrowdAgent& ag = *crowd_->getEditableAgent(a.crowdIndex_);
  if (a.stopped_) ZeroVelocity(ag);
  bool arrived = false;
  if (a.hasPath_) {
    if (ag.targetState == DT_CROWDAGENT_TARGET_FAILED) {
      a.hasPath_ = false;
    } else if (ag.targetState == DT_CROWDAGENT_TARGET_VALID && EndInCorners(ag)) {
      float remaining = CornerDistance(ag);
      if (remaining <= a.stoppingDistance || (a.stoppingDistance <= 0 && remaining <= kArrivalSnap)) {
        if (a.stoppingDistance <= 0) dtVcopy(ag.npos, &ag.cornerVerts[(ag.ncorners - 1) * 3]);
        crowd_->resetMoveTarget(a.crowdIndex_);
        ZeroVelocity(ag);
        a.hasPath_ = false;
        arrived = true;
      }
    }
  }
  Transform& t = a.GetTransform();
  Vector3 pos = V(ag.npos);
  if (Vector3::Distance(pos, t.Position()) > 0) t.SetPosition(pos);
  a.lastWritten_ = t.Position();
  Vector3 flat{ag.vel[0], 0, ag.vel[2]};
  if (flat.SqrMagnitude() > 1e-4f && a.angularSpeed > 0) {
    Quaternion facing = Quaternion::LookRotation(flat);
    t.SetRotation(Quaternion::RotateTowards(t.Rotation(), facing, a.angularSpeed * dt));
  }
  return arrived;
}

}  // namespace Engine
