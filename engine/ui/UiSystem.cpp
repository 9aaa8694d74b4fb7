/*
 * Runs layout, input, the scene step, triggers and drawing as one frame. Layout runs before the
 * events, so that pointers meet the widgets at their current positions, and again after the step,
 * so that what the step changed is settled before it is drawn or read.
 */
#include "engine/ui/UiSystem.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/resources/Resources.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

UiSystem::UiSystem(Scene& scene, Renderer* renderer, Vector2 size)
    : scene_(scene), renderer_(renderer), size_(size), events_(scene), texts_(Resources::Fonts()), ui_(texts_) {}

Vector2 UiSystem::outputSize() const { return renderer_ ? renderer_->OutputSize() : size_; }

void UiSystem::UpdateLayout() {
  const Vector2 size = outputSize();
  events_.SetScreenSize(size, events_.pixelsPerWindowUnit());
  for (Canvas* canvas : UiRenderer::CanvasLayers(scene_)) {
    if (!canvas->isRootCanvas()) continue;
    const Vector2 before = canvas->transform().sizeDelta();
    const float scaleBefore = canvas->scaleFactor();
    canvas->ApplyScreenSize(size);
    // Only a real change forces the full rebuild; otherwise the dirty pass below is enough.
    if (before != canvas->transform().sizeDelta() || scaleBefore != canvas->scaleFactor()) {
      // Everything below may depend on the canvas's size; text on its scale.
      LayoutRebuilder::ForceRebuild(canvas->gameObject());
    }
  }
  LayoutRebuilder::RebuildDirty();
}

void UiSystem::RunFrame() {
  Input::BeginFrame();
  UpdateLayout();
  events_.ProcessEvents();
  scene_.Step();
  Physics2D::UpdateTriggers(scene_);
  if (renderer_ && drawEveryFrame) {
    Render();
  } else {
    UpdateLayout();
  }
}

void UiSystem::Render() {
  // Comes before the null check, so without a renderer the call still settles the layouts.
  UpdateLayout();
  if (!renderer_) return;
  renderer_->Clear(clearColor);
  ui_.Draw(scene_, *renderer_);
  renderer_->Present();
}

}  // namespace engine
