/*
 * Builds the pointer arrow as a single object with an image and the Arrow component, and registers
 * that builder with the resource loader. When the art set gives no picture, a texture drawn at the
 * same 110 × 140 size is used, so the image still gets a sprite.
 */
#include "game/templates/ArrowTemplate.h"

#include <cmath>

#include "engine/render/Supersampler.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "game/templates/InterfaceArt.h"
#include "game/templates/TemplateKit.h"
#include "game/widgets/Arrow.h"

namespace plateful {

namespace {

// A stand-in when the art set has no arrow: a thick orange arrow pointing down.
std::shared_ptr<engine::Texture> DrawnArrow(int width, int height) {
  auto texture = std::make_shared<engine::Texture>(width, height);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  engine::Supersampler::Cover(*texture, {246, 140, 30, 255}, [w, h](engine::Vector2 p) {
    // Runs from -0.5 at the left edge to 0.5 at the right, so fabs(x) tests both sides at once.
    const float x = p.x / w - 0.5f;
    const float y = p.y / h;  // 0 top, 1 tip
    const bool stem = y < 0.5f && std::fabs(x) <= 0.2f;
    // The half width shrinks evenly from 0.5 at y = 0.45 to 0 at the tip; at y = 0.725 it is 0.25.
    // Starting above the stem's end at 0.5 makes the two overlap without a gap.
    const bool head = y >= 0.45f && std::fabs(x) <= 0.5f * (1 - y) / 0.55f;
    return stem || head;
  });
  return texture;
}

}  // namespace

std::unique_ptr<engine::GameObject> ArrowTemplate::Build(std::optional<GraphicAlternative> alt) {
  auto root = engine::GameObject::CreateDetached("Arrow");
  engine::UiFactory::Place(root.get(), {0, 0}, {0, 0}, {0, 0}, size, {0.5f, 0});
  auto* image = root->AddComponent<engine::Image>();
  std::optional<engine::Sprite> sprite =
      TemplateKit::LoadPicture(TemplateKit::InterfaceFolder("Arrow"), "Arrow", TemplateContext::ForArtSet(alt),
                               TemplateKit::MissingPicture::Error);
  image->sprite = sprite ? *sprite : engine::Sprite(DrawnArrow(110, 140));
  image->preserveAspect = true;
  // It only points; taps go to what it points at.
  image->raycastTarget = false;
  root->AddComponent<Arrow>();
  return root;
}

void ArrowTemplate::Register(std::optional<GraphicAlternative> alt) {
  // The lambda holds its own copy of `alt`, because it can be called after Register has returned.
  engine::Resources::RegisterTemplate(std::string(path), [alt] { return Build(alt); });
}

}  // namespace plateful
