#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/ErrorLog.h"
#include "engine/core/Lifecycle.h"

namespace engine {

namespace {

std::vector<Scene*>& LivingScenes() {
  static std::vector<Scene*> scenes;
  return scenes;
}

// A call is due when the frame clock has reached its time; the tolerance keeps float delays
// such as 0.1f from slipping a frame against a clock summed in double precision.
constexpr double kDueTolerance = 1e-6;

// Bounds the rounds of destroys that destroys request, and the teardown of a scene whose
// OnDestroy callbacks keep making objects.
constexpr int kMaxDestroyRounds = 64;

}  // namespace

Scene::Scene() : lastTick_(Clock::Get().MonotonicSeconds()) { LivingScenes().push_back(this); }

Scene::~Scene() {
  // Each pass destroys the roots there are; OnDestroy callbacks that make new roots get a few
  // more passes before the rest is freed without callbacks.
  for (int pass = 0; !roots_.empty(); ++pass) {
    if (pass == kMaxDestroyRounds) {
      detail::LogError(
          "Scene: objects kept being made while the scene was destroyed; the rest "
          "is freed without OnDestroy");
      break;
    }
    std::vector<RefBase> roots;
    for (const auto& root : roots_) roots.emplace_back(root.get());
    for (const RefBase& root : roots) {
      if (Object* o = root.object()) detail::Lifecycle::DestroyObject(*static_cast<GameObject*>(o));
    }
  }
  pendingStarts_.clear();
  calls_.clear();
  deferredDestroys_.clear();
  graveyard_.clear();
  roots_.clear();
  // After the objects, whose OnDestroy may still read them. Each is moved out before it goes,
  // so one that asks for another service while it is destroyed cannot move it under our feet.
  while (!serviceOrder_.empty()) {
    const std::size_t id = serviceOrder_.back();
    serviceOrder_.pop_back();
    std::unique_ptr<ServiceBase> dead = std::move(services_[id]);
  }
  services_.clear();
  auto& scenes = LivingScenes();
  scenes.erase(std::remove(scenes.begin(), scenes.end(), this), scenes.end());
}

Scene* Scene::current() {
  auto& scenes = LivingScenes();
  return scenes.empty() ? nullptr : scenes.back();
}

Scene::CallbackScope::~CallbackScope() {
  if (--scene_.callbackDepth_ == 0 && !scene_.graveyard_.empty()) {
    // Freed outside the list: a destructor that reaches the scene must not see it half-cleared.
    std::vector<std::unique_ptr<Object>> dead = std::move(scene_.graveyard_);
    scene_.graveyard_.clear();
  }
}

void Scene::Bury(std::unique_ptr<Object> dead) {
  if (callbackDepth_ > 0) {
    graveyard_.push_back(std::move(dead));
  }
  // Otherwise `dead` is freed on return: no walk is holding pointers into it.
}

GameObject* Scene::GetRoot(int index) const {
  if (index < 0 || index >= rootCount()) {
    detail::LogError("Scene::GetRoot: there is no root " + std::to_string(index));
    return nullptr;
  }
  return roots_[static_cast<size_t>(index)].get();
}

GameObject* Scene::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->name() != first) continue;
    if (slash == std::string_view::npos) return root.get();
    return root->Find(path.substr(slash + 1));
  }
  return nullptr;
}

void Scene::QueueStart(Component& component) {
  if (component.started_ || component.pendingStart_) return;
  component.pendingStart_ = true;
  pendingStarts_.push_back(&component);
}

void Scene::ScheduleCall(Component& owner, std::function<void()> call, float delaySeconds) {
  calls_.push_back({nextCallId_++, &owner, time_ + delaySeconds, std::move(call)});
  ++owner.scheduledCalls_;
}

void Scene::CancelCalls(Component& owner) {
  if (owner.scheduledCalls_ == 0) return;
  std::erase_if(calls_, [&owner](const ScheduledCall& c) { return c.owner == &owner; });
  owner.scheduledCalls_ = 0;
}

void Scene::Forget(Component& component) {
  if (component.pendingStart_) {
    std::erase(pendingStarts_, &component);
    component.pendingStart_ = false;
  }
  CancelCalls(component);
}

void Scene::SetFixedDeltaTime(float seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds)) {
    detail::LogError("Scene::SetFixedDeltaTime: a step must last a positive time, not " + std::to_string(seconds));
    return;
  }
  fixedDeltaTime_ = seconds;
}

void Scene::UseRealTime() {
  fixedDeltaTime_ = 0;
  lastTick_ = Clock::Get().MonotonicSeconds();
}

void Scene::AdvanceTime() {
  if (fixedDeltaTime_ > 0) {
    deltaTime_ = fixedDeltaTime_;
  } else {
    const double now = Clock::Get().MonotonicSeconds();
    deltaTime_ = static_cast<float>(std::max(0.0, now - lastTick_));
    lastTick_ = now;
  }
  time_ += deltaTime_;
  ++frameCount_;
}

void Scene::Step() {
  if (stepping_) {
    detail::LogError("Scene::Step: called inside a frame step; ignored");
    return;
  }
  stepping_ = true;
  {
    CallbackScope scope(*this);
    AdvanceTime();
    RunStartPass();

    // Only Step fills this list and Step cannot nest, so callbacks cannot disturb it during the
    // passes; the pointers stay valid because destroyed objects are parked until the scope ends,
    // and every destroy invalidates the list, so a stale one is never walked in a later frame.
    if (!updateListValid_) {
      updatable_.clear();
      for (const auto& root : roots_) CollectUpdatable(*root);
      updateListValid_ = true;
    }
    for (Component* c : updatable_) {
      if (c->live_ && c->started_) c->Update();
    }
    RunDueCalls();
    for (Component* c : updatable_) {
      if (c->live_ && c->started_) c->LateUpdate();
    }
    RunDeferredDestroys();
  }
  stepping_ = false;
}

void Scene::RunStartPass() {
  if (pendingStarts_.empty()) return;
  std::vector<Component*> batch = std::move(pendingStarts_);
  pendingStarts_.clear();
  for (Component* c : batch) {
    // Forget() clears the flag of a component destroyed since it was queued.
    if (!c->pendingStart_) continue;
    c->pendingStart_ = false;
    if (!c->live_ || c->started_) continue;  // queued again when next enabled
    c->started_ = true;
    InvalidateUpdateList();
    c->Start();
  }
}

void Scene::CollectUpdatable(const GameObject& object) {
  if (!object.activeInHierarchy_) return;
  for (const auto& c : object.components_) {
    if (c->live_ && c->started_) updatable_.push_back(c.get());
  }
  for (const auto& child : object.children_) CollectUpdatable(*child);
}

void Scene::RunDueCalls() {
  if (calls_.empty()) return;
  struct Due {
    double time;
    uint64_t id;
  };
  std::vector<Due> due;
  for (const ScheduledCall& c : calls_) {
    if (c.dueTime <= time_ + kDueTolerance && c.owner->live_) due.push_back({c.dueTime, c.id});
  }
  std::sort(due.begin(), due.end(),
            [](const Due& a, const Due& b) { return a.time != b.time ? a.time < b.time : a.id < b.id; });
  for (const Due& d : due) {
    // An earlier call may have cancelled this one, destroyed its owner or switched it off.
    auto it = std::find_if(calls_.begin(), calls_.end(), [&d](const ScheduledCall& c) { return c.id == d.id; });
    if (it == calls_.end() || !it->owner->live_) continue;
    std::function<void()> call = std::move(it->call);
    --it->owner->scheduledCalls_;
    calls_.erase(it);
    call();
  }
}

void Scene::RunDeferredDestroys() {
  for (int round = 0; !deferredDestroys_.empty(); ++round) {
    if (round == kMaxDestroyRounds) {
      detail::LogError("Scene: destroys kept requesting destroys; the rest waits for the next frame");
      return;
    }
    std::vector<RefBase> batch = std::move(deferredDestroys_);
    deferredDestroys_.clear();
    for (const RefBase& ref : batch) {
      if (Object* target = ref.object()) Object::DestroyImmediate(target);
    }
  }
}

}  // namespace engine
