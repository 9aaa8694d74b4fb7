#pragma once
// Scene: owns the root objects and runs the frame loop (Component.h documents one frame step).
//
// The newest living scene is the current one (Scene::current()); destroying it makes the one
// before current again, so tests can make and drop scenes freely. Destroying a scene destroys
// its objects with their OnDisable and OnDestroy.
//
// Time: frameCount counts frame steps (1 during the first), deltaTime is the duration of the
// current frame and time the frame-clock seconds since the scene began (the sum of the
// deltaTimes so far). In real-time mode deltaTime is measured on Clock::Get(); in fixed-step
// mode every step lasts exactly the fixed duration.
//
// Services: each scene holds at most one object of any type asked for through Service<T>(),
// made on first use (given the scene when T is constructible from a Scene&, else
// default-constructed) and destroyed with the scene after its objects (newest first), so values
// that live for one run of the program start fresh with every scene.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioBackend;

namespace detail {
// A number for each service type, handed out on its first use in the program.
inline std::size_t NextServiceId() {
  static std::atomic<std::size_t> next{0};
  return next++;
}
template <class T>
std::size_t ServiceId() {
  static const std::size_t id = NextServiceId();
  return id;
}
}  // namespace detail

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  static Scene* current();

  // --- Objects ---
  int rootCount() const { return static_cast<int>(roots_.size()); }
  // nullptr, with an error, when out of range.
  GameObject* GetRoot(int index) const;
  // A root by name, or a path below one ("Canvas/TopBar/Settings").
  GameObject* Find(std::string_view path) const;
  // Over all roots in order, each depth-first in child order.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& root : roots_) {
      if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (const auto& root : roots_) {
      if (includeInactive || root->activeInHierarchy()) root->CollectInTree(includeInactive, found);
    }
    return found;
  }

  // --- Frame loop ---
  // Runs one frame. Calling it from inside a frame step is refused with an error.
  void Step();
  int64_t frameCount() const { return frameCount_; }
  float deltaTime() const { return deltaTime_; }
  double time() const { return time_; }
  // Each later step lasts exactly `seconds` (> 0); other values are refused with an error.
  void SetFixedDeltaTime(float seconds);
  // Each later step lasts as long as the real time since the previous one (or since this call).
  void UseRealTime();
  bool isFixedStep() const { return fixedDeltaTime_ > 0; }

  // --- Audio ---
  // The sound output the scene's components play through (a RecordingAudio in tests); shared so
  // the program can keep the device open across scenes. Null until set.
  void SetAudio(std::shared_ptr<AudioBackend> audio) { audio_ = std::move(audio); }
  AudioBackend* audio() const { return audio_.get(); }

  // --- Services ---
  // The scene's one T (made on its first use, from this scene when T takes one).
  template <class T>
  T& Service() {
    const std::size_t id = detail::ServiceId<T>();
    if (id >= services_.size()) services_.resize(id + 1);
    if (!services_[id]) {
      services_[id] = std::make_unique<ServiceHolder<T>>(*this);
      serviceOrder_.push_back(id);
    }
    return static_cast<ServiceHolder<T>&>(*services_[id]).value;
  }

 private:
  struct ServiceBase {
    virtual ~ServiceBase() = default;
  };
  template <class T>
  struct ServiceHolder final : ServiceBase {
    explicit ServiceHolder(Scene& scene) requires std::is_constructible_v<T, Scene&> : value(scene) {}
    explicit ServiceHolder(Scene&) requires(!std::is_constructible_v<T, Scene&>) : value{} {}
    T value;
  };
  friend class Object;
  friend class GameObject;
  friend class Component;
  friend class detail::Lifecycle;
  friend class detail::Cloner;

  struct ScheduledCall {
    uint64_t id;
    Component* owner;
    double dueTime;
    std::function<void()> call;
  };

  // Held while engine code walks objects and runs callbacks: objects destroyed meanwhile are
  // parked instead of freed, so the walk's pointers stay valid; they are freed when the last
  // scope ends.
  class CallbackScope {
   public:
    explicit CallbackScope(Scene& scene) : scene_(scene) { ++scene_.callbackDepth_; }
    ~CallbackScope();
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;

   private:
    Scene& scene_;
  };

  void Bury(std::unique_ptr<Object> dead);
  void QueueStart(Component& component);
  void ScheduleCall(Component& owner, std::function<void()> call, float delaySeconds);
  void CancelCalls(Component& owner);
  // Drops every reference the scene keeps to a component that is going away.
  void Forget(Component& component);
  void QueueDestroy(Object& object) { deferredDestroys_.emplace_back(&object); }
  // Something that decides which components update, or in which order, changed: a component
  // was enabled, disabled, started or destroyed, or an object moved among its siblings.
  void InvalidateUpdateList() { updateListValid_ = false; }

  void AdvanceTime();
  void RunStartPass();
  void CollectUpdatable(const GameObject& object);
  void RunDueCalls();
  void RunDeferredDestroys();

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> pendingStarts_;
  // The components that update, in tree order. Kept between frames and rebuilt only after
  // InvalidateUpdateList, so a frame in which nothing changed does not walk the tree.
  std::vector<Component*> updatable_;
  bool updateListValid_ = false;
  std::vector<ScheduledCall> calls_;
  std::vector<RefBase> deferredDestroys_;
  std::vector<std::unique_ptr<Object>> graveyard_;
  uint64_t nextCallId_ = 1;
  int callbackDepth_ = 0;
  bool stepping_ = false;

  int64_t frameCount_ = 0;
  float deltaTime_ = 0;
  double time_ = 0;
  float fixedDeltaTime_ = 0;  // 0: real time
  double lastTick_ = 0;       // monotonic seconds at the previous real-time step
  // Outlives the objects: components may still stop sounds in their OnDestroy.
  std::shared_ptr<AudioBackend> audio_;
  // Indexed by detail::ServiceId; serviceOrder_ lists the made ones in order of making.
  std::vector<std::unique_ptr<ServiceBase>> services_;
  std::vector<std::size_t> serviceOrder_;
};

}  // namespace engine
