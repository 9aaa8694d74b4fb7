/*
 * Loads modal panels below the top canvas and keeps them in opening order until they close.
 * LoadInstance appends to the shared list, Close removes from it, and CloseCurrent searches it
 * from the end. The list holds Refs, so readers skip entries whose panel no longer exists.
 */
#include "game/screens/ModalFullScreenPanel.h"

#include <algorithm>
#include <string>

#include "engine/io/Debug.h"
#include "engine/resources/Resources.h"
#include "game/core/Paths.h"
#include "game/screens/TopCanvas.h"

namespace plateful {

std::vector<engine::Ref<ModalFullScreenPanel>>& ModalFullScreenPanel::openPanels() {
  static std::vector<engine::Ref<ModalFullScreenPanel>> list;
  return list;
}

std::vector<ModalFullScreenPanel*> ModalFullScreenPanel::instances() {
  std::vector<ModalFullScreenPanel*> live;
  for (const auto& ref : openPanels()) {
    if (ModalFullScreenPanel* panel = ref.get()) live.push_back(panel);
  }
  return live;
}

void ModalFullScreenPanel::ClearInstances() { openPanels().clear(); }

ModalFullScreenPanel* ModalFullScreenPanel::LoadInstance(std::string_view typeName) {
  const std::string path = std::string(Paths::prefabs) + std::string(typeName);
  const engine::GameObject* source = engine::Resources::LoadTemplate(path);
  TopCanvas* top = TopCanvas::instance();
  if (!source || !top) {
    engine::Debug::LogError("Cant load panel '" + path + "'" + (top ? "" : ": no TopCanvas in the scene"));
    return nullptr;
  }
  engine::GameObject* clone = Instantiate(source, top->gameObject());
  if (!clone) return nullptr;
  engine::RectTransform& t = clone->transform();
  // The clone is reset to no offset, unit scale and zero size delta, so its anchors alone decide
  // the area it covers.
  t.SetLocalPosition({0, 0, 0});
  t.SetLocalScale(engine::Vector3::One());
  t.SetSizeDelta({0, 0});
  auto* panel = clone->GetComponent<ModalFullScreenPanel>();
  // The type is checked before the panel enters the list, so a mismatched template is destroyed
  // without ever counting as open.
  if (!panel || !panel->IsA(typeName)) {
    engine::Debug::LogError("Template '" + path + "' carries no " + std::string(typeName));
    Destroy(clone);
    return nullptr;
  }
  panel->destroyOnDone_ = true;
  openPanels().emplace_back(panel);
  return panel;
}

void ModalFullScreenPanel::Close() {
  auto& list = openPanels();
  // Entries whose panel is gone are dropped in the same pass, so they do not collect in the list.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](const engine::Ref<ModalFullScreenPanel>& r) { return !r.get() || r.get() == this; }),
             list.end());
  if (destroyOnDone_) {
    Destroy(gameObject());
  } else {
    gameObject()->SetActive(false);
  }
}

bool ModalFullScreenPanel::CloseCurrent() {
  // Works on a copy, because Close erases from the shared list. With three panels open and the
  // newest switched off, the second one is closed.
  const std::vector<ModalFullScreenPanel*> open = instances();
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    if ((*it)->isActiveAndEnabled()) {
      (*it)->Close();
      return true;
    }
  }
  return false;
}

}  // namespace plateful
