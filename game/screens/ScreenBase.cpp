#include "game/screens/ScreenBase.h"

#include "game/screens/ScreenStack.h"

namespace plateful {

void ScreenBase::Start() {
  Super::Start();
  ScreenStack::Push(this);
}

void ScreenBase::Close() {
  if (ScreenStack::top() == this) ScreenStack::Pop();
  Destroy(gameObject());
}

void ScreenBase::SetGraphicAlternative(GraphicAlternative) {}

}  // namespace plateful
