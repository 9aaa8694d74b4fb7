#pragma once
// UiSystem: runs a scene's frames with its interface — the one frame order the program and the
// harness share:
//   1. Input::BeginFrame; the root canvases take the output's size; dirty layouts are rebuilt;
//   2. the queued SDL events are handled (keys, then pointer events routed to the widgets);
//   3. the scene's frame step (Scene::Step);
//   4. the trigger pass (Physics2D);
//   5. layouts rebuilt again, the canvases drawn (cleared to clearColor first) and presented.
// Without a renderer, step 5 only rebuilds the layouts (frames without drawing).

#include <memory>

#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextCache.h"
#include "engine/ui/ReferenceResolution.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

class UiSystem {
 public:
  // `renderer` may be null; the UI system does not own it. The size used without one is `size`.
  UiSystem(Scene& scene, Renderer* renderer, Vector2 size = kReferenceResolution);
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  Scene& scene() { return scene_; }
  EventSystem& events() { return events_; }
  Renderer* renderer() const { return renderer_; }
  TextCache& texts() { return texts_; }

  Color clearColor{0.94f, 0.95f, 0.97f, 1};
  // When false, RunFrame skips drawing and presenting (stepping only).
  bool drawEveryFrame = true;

  void HandleSdlEvent(const SDL_Event& event) { events_.QueueEvent(event); }
  // One frame in the order above.
  void RunFrame();
  // Step 1 alone: canvases sized to the output and layouts rebuilt, so positions can be read.
  void UpdateLayout();
  // Step 5 alone: draws the current state and presents it.
  void Render();
  // The output's size in pixels.
  Vector2 outputSize() const;
  void SetOutputSize(Vector2 size) { size_ = size; }

 private:
  Scene& scene_;
  Renderer* renderer_;
  Vector2 size_;
  EventSystem events_;
  TextCache texts_;
  UiRenderer ui_;
};

}  // namespace engine
