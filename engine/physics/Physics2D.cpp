/*
 * Finds which colliders overlap and turns changes since the last pass into enter and exit
 * callbacks. UpdateTriggers first records the touching pairs, then ends old contacts missing from
 * them, then begins new ones. Callbacks may disable or destroy objects, so colliders are held
 * through Ref and checked again between steps.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ITriggerHandler2D.h"

namespace engine {
namespace {

// Collects the handlers before calling any, since a callback may change the object's component
// list; each is checked again just before its turn.
void Tell(BoxCollider2D& self, BoxCollider2D& other, bool enter) {
  GameObject* object = self.gameObject();
  if (!object) return;
  std::vector<Ref<Component>> handlers;
  for (int i = 0; i < object->componentCount(); ++i) {
    Component* c = object->GetComponentAt(i);
    if (c->isActiveAndEnabled() && dynamic_cast<ITriggerHandler2D*>(c)) handlers.emplace_back(c);
  }
  Ref<BoxCollider2D> otherRef(&other);
  for (const auto& ref : handlers) {
    Component* c = ref.get();
    BoxCollider2D* o = otherRef.get();
    if (!c || !o || !c->isActiveAndEnabled()) continue;
    auto* h = dynamic_cast<ITriggerHandler2D*>(c);
    if (enter) {
      h->OnTriggerEnter2D(*o);
    } else {
      h->OnTriggerExit2D(*o);
    }
  }
}

}  // namespace

void Physics2D::Notify(BoxCollider2D& a, BoxCollider2D& b, bool enter) {
  Ref<BoxCollider2D> ra(&a), rb(&b);
  Tell(a, b, enter);
  // The first round of callbacks may have destroyed either collider.
  if (ra.get() && rb.get()) Tell(b, a, enter);
}

void Physics2D::EndContact(BoxCollider2D& a, BoxCollider2D& b) {
  auto drop = [](BoxCollider2D& self, BoxCollider2D& other) {
    auto& list = self.contacts_;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Ref<BoxCollider2D>& r) { return !r.get() || r.get() == &other; }),
               list.end());
  };
  // Both lists are updated before anyone is told, so a callback that disables one of the two does
  // not end the same contact again.
  drop(a, b);
  drop(b, a);
  Notify(a, b, false);
}

void Physics2D::UpdateTriggers(Scene& scene) {
  std::vector<BoxCollider2D*> all = scene.FindObjectsOfType<BoxCollider2D>();
  std::vector<Ref<BoxCollider2D>> live;
  for (BoxCollider2D* c : all) {
    if (c->isActiveAndEnabled()) live.emplace_back(c);
  }
  // Pairs that touch now, as index pairs into `live` in tree order.
  std::vector<std::pair<size_t, size_t>> touching;
  for (size_t i = 0; i < live.size(); ++i) {
    // Starting at i + 1 visits each pair once: three colliders give (0,1), (0,2) and (1,2).
    for (size_t j = i + 1; j < live.size(); ++j) {
      BoxCollider2D& a = *live[i];
      BoxCollider2D& b = *live[j];
      if (!a.isTrigger && !b.isTrigger) continue;
      if (a.gameObject() == b.gameObject()) continue;
      if (a.Overlaps(b)) touching.emplace_back(i, j);
    }
  }
  // Matches in either order, as a contact is listed on both sides. A partner that was not live
  // when the pass began is never found here, so its contact ends.
  auto touchesNow = [&](const BoxCollider2D* a, const BoxCollider2D* b) {
    for (auto [i, j] : touching) {
      const BoxCollider2D* x = live[i].get();
      const BoxCollider2D* y = live[j].get();
      if ((x == a && y == b) || (x == b && y == a)) return true;
    }
    return false;
  };
  // Exits: contacts of the last pass that no longer overlap.
  for (size_t i = 0; i < live.size(); ++i) {
    BoxCollider2D* a = live[i].get();
    if (!a) continue;
    for (BoxCollider2D* b : a->contacts()) {
      if (!a->IsTouching(*b)) continue;
      if (!touchesNow(a, b)) EndContact(*a, *b);
      // The exit callbacks may have destroyed this collider, so its remaining contacts are not
      // looked at.
      if (!live[i].get()) break;
    }
  }
  // Enters.
  for (auto [i, j] : touching) {
    BoxCollider2D* a = live[i].get();
    BoxCollider2D* b = live[j].get();
    // Pairs already in contact get no second enter, and a pair that an earlier callback disabled
    // or destroyed gets none.
    if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled() || a->IsTouching(*b)) continue;
    // Recorded on both sides before the callbacks, so one that disables a collider finds this
    // contact and ends it.
    a->contacts_.emplace_back(b);
    b->contacts_.emplace_back(a);
    Notify(*a, *b, true);
  }
}

}  // namespace engine
