// The engine core against plain C++ doing the same amount of work, measured in the same run:
//  - cloning a 300-object template (two ref-holding components per object) against deep-copying
//    an equal tree of plain heap nodes;
//  - one frame step over 3,000 components against a loop calling a virtual Update over 3,000
//    heap objects.
// The *_Ratio benchmarks interleave both sides in one loop and report engine/baseline in the
// "ratio" counter.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace {

using namespace engine;
using plateful_bench::BenchClock;
using plateful_bench::MeasureRatio;

// ---- Cloning ----------------------------------------------------------------------------------

class Item : public Component {
  PLATEFUL_COMPONENT(Item, Component)

  int value = 0;
  Ref<GameObject> up;       // the parent, inside the template
  Ref<GameObject> outside;  // an object outside the template
  void VisitRefs(RefVisitor& v) {
    v(up);
    v(outside);
  }
};

class Links : public Component {
  PLATEFUL_COMPONENT(Links, Component)

  Ref<Item> self;
  std::vector<Ref<Item>> children;
  void VisitRefs(RefVisitor& v) {
    v(self);
    v(children);
  }
};

constexpr int kGroups = 13;
constexpr int kLeavesPerGroup = 22;  // 1 + 13 + 13 × 22 = 300 objects

void Equip(GameObject* object, GameObject* outside) {
  auto* item = object->AddComponent<Item>();
  item->up = object->parent();
  item->outside = outside;
  object->AddComponent<Links>()->self = item;
}

struct CloneFixture {
  CloneFixture() {
    store = GameObject::Create("Store");
    store->SetActive(false);  // like the template store: clones do not run
    GameObject* outside = GameObject::Create("Outside");
    templ = GameObject::Create("Template", store);
    Equip(templ, outside);
    for (int g = 0; g < kGroups; ++g) {
      GameObject* group = GameObject::Create("Group" + std::to_string(g), templ);
      Equip(group, outside);
      templ->GetComponent<Links>()->children.push_back(group->GetComponent<Item>());
      for (int l = 0; l < kLeavesPerGroup; ++l) {
        GameObject* leaf = GameObject::Create("Leaf" + std::to_string(l), group);
        Equip(leaf, outside);
        group->GetComponent<Links>()->children.push_back(leaf->GetComponent<Item>());
      }
    }
  }

  void CloneOnce() {
    GameObject* copy = Object::Instantiate(templ, store);
    // Passed as a value: the read-write form of DoNotOptimize on a local pointer is known to
    // corrupt it in unoptimised (sanitizer) builds of this compiler.
    benchmark::DoNotOptimize(static_cast<const GameObject*>(copy));
    Object::DestroyImmediate(copy);
  }

  Scene scene;
  GameObject* store;
  GameObject* templ;
};

// The same tree as plain heap nodes, each with two polymorphic parts holding raw pointers.
struct PlainPart {
  virtual ~PlainPart() = default;
  virtual std::unique_ptr<PlainPart> Clone() const = 0;
};
struct PlainItem final : PlainPart {
  int value = 0;
  const void* up = nullptr;
  const void* outside = nullptr;
  std::unique_ptr<PlainPart> Clone() const override { return std::make_unique<PlainItem>(*this); }
};
struct PlainLinks final : PlainPart {
  const void* self = nullptr;
  std::vector<const void*> children;
  std::unique_ptr<PlainPart> Clone() const override { return std::make_unique<PlainLinks>(*this); }
};
struct PlainNode {
  std::string name;
  bool active = true;
  float transform[13] = {};
  std::vector<std::unique_ptr<PlainPart>> parts;
  std::vector<std::unique_ptr<PlainNode>> children;

  std::unique_ptr<PlainNode> DeepCopy() const {
    auto copy = std::make_unique<PlainNode>();
    copy->name = name;
    copy->active = active;
    std::copy(std::begin(transform), std::end(transform), copy->transform);
    for (const auto& p : parts) copy->parts.push_back(p->Clone());
    for (const auto& c : children) copy->children.push_back(c->DeepCopy());
    return copy;
  }
};

std::unique_ptr<PlainNode> PlainTemplate() {
  auto make = [](std::string name) {
    auto node = std::make_unique<PlainNode>();
    node->name = std::move(name);
    node->parts.push_back(std::make_unique<PlainItem>());
    node->parts.push_back(std::make_unique<PlainLinks>());
    return node;
  };
  auto root = make("Template");
  for (int g = 0; g < kGroups; ++g) {
    auto group = make("Group" + std::to_string(g));
    for (int l = 0; l < kLeavesPerGroup; ++l) group->children.push_back(make("Leaf" + std::to_string(l)));
    static_cast<PlainLinks*>(group->parts[1].get())->children.resize(kLeavesPerGroup);
    root->children.push_back(std::move(group));
  }
  return root;
}

void PlainCloneOnce(const PlainNode& templ) {
  std::unique_ptr<PlainNode> copy = templ.DeepCopy();
  benchmark::DoNotOptimize(copy.get());
}

void BM_Clone300_Engine(benchmark::State& state) {
  CloneFixture f;
  for (auto _ : state) f.CloneOnce();
}
BENCHMARK(BM_Clone300_Engine)->Unit(benchmark::kMicrosecond);

void BM_Clone300_Baseline(benchmark::State& state) {
  auto templ = PlainTemplate();
  for (auto _ : state) PlainCloneOnce(*templ);
}
BENCHMARK(BM_Clone300_Baseline)->Unit(benchmark::kMicrosecond);

// ---- Frame step -------------------------------------------------------------------------------

// Each side counts in its own objects, so the optimiser cannot fold the loop into one addition,
// and each side mixes three classes, as a scene does, so the virtual call stays a real dispatch.
class TickerA : public Component {
  PLATEFUL_COMPONENT(TickerA, Component)
  int64_t ticks = 0;

 protected:
  void Update() override { ++ticks; }
};
class TickerB : public Component {
  PLATEFUL_COMPONENT(TickerB, Component)
  int64_t ticks = 0;

 protected:
  void Update() override { ticks += 2; }
};
class TickerC : public Component {
  PLATEFUL_COMPONENT(TickerC, Component)
  int64_t ticks = 0;

 protected:
  void Update() override { ticks += 3; }
};

constexpr int kRoots = 100;
constexpr int kObjectsPerRoot = 10;  // 100 × 10 objects × 3 components = 3,000 components

struct StepFixture {
  StepFixture() {
    scene.SetFixedDeltaTime(1.0f / 60);
    for (int r = 0; r < kRoots; ++r) {
      GameObject* root = GameObject::Create("Root");
      for (int o = 0; o < kObjectsPerRoot; ++o) {
        GameObject* object = o == 0 ? root : GameObject::Create("Child", root);
        object->AddComponent<TickerA>();
        object->AddComponent<TickerB>();
        object->AddComponent<TickerC>();
      }
    }
    scene.Step();  // everything has started
  }
  Scene scene;
};

}  // namespace

// Outside the anonymous namespace: with external linkage the compiler cannot assume it knows
// every implementation and has to keep the virtual call, as it must for the engine.
namespace plateful_bench {
struct PlainUpdatable {
  virtual ~PlainUpdatable() = default;
  virtual void Update() = 0;
};
struct PlainTickerA : PlainUpdatable {
  int64_t ticks = 0;
  void Update() override { ++ticks; }
};
struct PlainTickerB : PlainUpdatable {
  int64_t ticks = 0;
  void Update() override { ticks += 2; }
};
struct PlainTickerC : PlainUpdatable {
  int64_t ticks = 0;
  void Update() override { ticks += 3; }
};
}  // namespace plateful_bench

namespace {

using plateful_bench::PlainUpdatable;

std::vector<std::unique_ptr<PlainUpdatable>> PlainObjects() {
  std::vector<std::unique_ptr<PlainUpdatable>> objects;
  for (int i = 0; i < kRoots * kObjectsPerRoot; ++i) {
    objects.push_back(std::make_unique<plateful_bench::PlainTickerA>());
    objects.push_back(std::make_unique<plateful_bench::PlainTickerB>());
    objects.push_back(std::make_unique<plateful_bench::PlainTickerC>());
  }
  return objects;
}

void PlainStepOnce(const std::vector<std::unique_ptr<PlainUpdatable>>& objects) {
  for (const auto& o : objects) o->Update();
  benchmark::ClobberMemory();
}

void BM_Step3000_Engine(benchmark::State& state) {
  StepFixture f;
  for (auto _ : state) f.scene.Step();
}
BENCHMARK(BM_Step3000_Engine)->Unit(benchmark::kMicrosecond);

void BM_Step3000_Baseline(benchmark::State& state) {
  auto objects = PlainObjects();
  for (auto _ : state) PlainStepOnce(objects);
}
BENCHMARK(BM_Step3000_Baseline)->Unit(benchmark::kMicrosecond);

// ---- Ratios -----------------------------------------------------------------------------------

void BM_Clone300_Ratio(benchmark::State& state) {
  CloneFixture f;
  auto templ = PlainTemplate();
  MeasureRatio(
      state, [&] { f.CloneOnce(); }, [&] { PlainCloneOnce(*templ); });
}
BENCHMARK(BM_Clone300_Ratio)->Unit(benchmark::kMicrosecond);

void BM_Step3000_Ratio(benchmark::State& state) {
  StepFixture f;
  auto objects = PlainObjects();
  MeasureRatio(
      state, [&] { f.scene.Step(); }, [&] { PlainStepOnce(objects); });
}
BENCHMARK(BM_Step3000_Ratio)->Unit(benchmark::kMicrosecond);

}  // namespace
