#pragma once
// Cloner: copies an object with its whole subtree. Every component is copy-constructed (its own
// state, not the engine's bookkeeping), then every Ref listed by any component in the copy that
// points into the source subtree is pointed at the matching object or component of the copy;
// Refs that point outside stay as they are. The copy keeps the source's names, active flags and
// local transform values. Its lifecycle then starts as for a new object: an active copy under an
// active parent gets Awake and OnEnable at once, Start in the next frame step.

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class Component;
class GameObject;
class Object;
class RefBase;
class Scene;
}  // namespace engine

namespace engine::detail {

class Cloner {
 public:
  struct Result {
    GameObject* object = nullptr;
    Component* component = nullptr;  // the copy of the component asked for, if any
  };

  // Places the copy under `parent`, else at the root of the source's scene, else of the current
  // scene. `wanted` is a component of the source subtree whose copy the caller needs.
  static Result Instantiate(const GameObject& source, GameObject* parent, const Component* wanted);

 private:
  using CloneMap = std::unordered_map<const Object*, Object*>;
  class RemapVisitor;

  static std::unique_ptr<GameObject> CopyTree(const GameObject& source, Scene* scene, CloneMap& map,
                                              std::vector<Component*>& copies);
  static void CountTree(const GameObject& source, size_t& objects, size_t& components);
  static void Rebind(RefBase& ref, const Object* target);
};

}  // namespace engine::detail
