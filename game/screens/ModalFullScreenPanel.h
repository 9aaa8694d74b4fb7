#pragma once
// The base of the modal panels (confirmation, text input, the test menu): loaded from
// "Prefabs/<class name>" above everything, under the top bar, and closed by their own buttons or
// by the back key before any screen. `instances` lists the open panels in the order they opened.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace plateful {

class ModalFullScreenPanel : public engine::Component {
  PLATEFUL_COMPONENT(ModalFullScreenPanel, engine::Component)

  // Called by the panel's own buttons and by the back key: leaves `instances`, then destroys the
  // panel (destroyOnDone) or switches it off. Subclasses call it first, then report their result.
  virtual void Close();
  // Closes the newest open panel that is switched on and enabled; false when there is none.
  static bool CloseCurrent();
  static std::vector<ModalFullScreenPanel*> instances();
  // Forgets every open panel (tests and the end of a scene).
  static void ClearInstances();

  bool destroyOnDone() const { return destroyOnDone_; }

 protected:
  // Each panel class's own Show calls it: the template "Prefabs/<T>" cloned under the top bar,
  // covering the area its anchors give; nullptr, with an error, when there is no such template.
  template <class T>
  static T* LoadInstance() {
    return dynamic_cast<T*>(LoadInstance(T::StaticType().name()));
  }
  static ModalFullScreenPanel* LoadInstance(std::string_view typeName);

  bool destroyOnDone_ = false;

 private:
  static std::vector<engine::Ref<ModalFullScreenPanel>>& openPanels();
};

}  // namespace plateful
