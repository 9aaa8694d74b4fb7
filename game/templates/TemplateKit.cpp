/*
 * Builds the parts the screen templates share and finds their pictures in the art set's folders. A
 * picture request runs down one chain: IconButton and Background call Picture, which calls
 * ShowPicture, which calls LoadPicture. Whether the picture was found travels back up as a bool,
 * and the callers add their drawn extras only when it is false. The functions keep no state of
 * their own: the art set arrives with the TemplateContext, and new objects hang below the parent
 * passed in.
 */
#include "game/templates/TemplateKit.h"

#include "engine/io/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/GameControl.h"
#include "game/core/Paths.h"
#include "game/core/Utils.h"
#include "game/screens/AlterableScreenImage.h"

namespace plateful {

using engine::UiFactory;

namespace {
// The drawn background at the reference resolution, in layout units: a band along the bottom
// and two soft circles.
constexpr float kBandHeight = 260;
constexpr engine::Vector2 kBlob1At{1700, 900}, kBlob2At{180, 1000};
// Places are centres: the second circle, 360 wide around x = 180, starts exactly at x = 0.
constexpr float kBlob1Size = 520, kBlob2Size = 360;
// A drawn stand-in button's icon keeps this far inside the button's edges.
constexpr float kIconButtonInset = 18;
// y counts upwards, so −8 drops the shadow below the button.
constexpr engine::Vector2 kStandInShadowOffset{0, -8};
}  // namespace

// value_or evaluates its argument first, so the configured art set is read even when `alt` is
// given.
TemplateContext TemplateContext::ForArtSet(std::optional<GraphicAlternative> alt) {
  TemplateContext ctx;
  ctx.graphicAlternative = alt.value_or(GameControl::ConfiguredGraphicAlternative());
  return ctx;
}

// Joins without a separator, so the constant has to end in a slash; the result has none, and
// LoadPicture adds it.
std::string TemplateKit::InterfaceFolder(std::string_view name) {
  return std::string(Paths::graphicsInterface) + std::string(name);
}

std::optional<engine::Sprite> TemplateKit::LoadPicture(const std::string& folder, std::string_view name,
                                                       const TemplateContext& ctx, MissingPicture missing) {
  const std::string path = folder + "/" + std::string(ToName(ctx.graphicAlternative)) + "/" + std::string(name);
  std::optional<engine::Sprite> picture = Utils::TryLoadSprite(path, std::nullopt);
  if (!picture && missing == MissingPicture::Error) engine::Debug::LogError("Missing interface picture " + path);
  return picture;
}

// Asks LoadPicture in its default mode, so a missing picture is not logged here. Sprite and colour
// are both overwritten in either case; whatever the image had before is lost.
bool TemplateKit::ShowPicture(engine::Image* image, const std::string& folder, std::string_view name,
                              const TemplateContext& ctx, const engine::Sprite& standIn, engine::Color tint) {
  std::optional<engine::Sprite> picture = LoadPicture(folder, name, ctx);
  image->sprite = picture ? *picture : standIn;
  // The tint is for the white stand-ins only: a picture is shown in its own colours.
  image->SetColor(picture ? engine::Color::White() : tint);
  return picture.has_value();
}

AlterableScreenImage* TemplateKit::Picture(const std::string& pictureName, engine::GameObject* parent,
                                           const std::string& folder, const TemplateContext& ctx,
                                           const engine::Sprite& fallback, engine::Color color, bool sliced,
                                           bool* loaded) {
  engine::GameObject* o = UiFactory::CreateObject(pictureName, parent);
  auto* image = o->AddComponent<AlterableScreenImage>();
  const bool found = ShowPicture(image, folder, pictureName, ctx, fallback, color);
  if (loaded) *loaded = found;
  // A found picture can turn slicing on but not off. A caller that passes true for its fallback
  // also gets a borderless picture as Sliced, which is why the start screen sets its loaded button
  // back to Simple.
  if (found && image->sprite.sliced()) sliced = true;
  // The two modes exclude each other: a nine-slice image fills its rectangle by stretching its
  // middle, any other keeps its proportions inside it.
  image->preserveAspect = !sliced;
  if (sliced) image->type = engine::ImageType::Sliced;
  return image;
}

void TemplateKit::Stretch(engine::GameObject* object, const engine::RectOffset& margins) {
  UiFactory::Stretch(object, margins.left, margins.right, margins.top, margins.bottom);
}

engine::ScrollRect* TemplateKit::TextScroll(const std::string& name, engine::GameObject* parent,
                                            const engine::RectOffset& padding) {
  engine::ScrollRect* scroll = engine::UiFactory::CreateScrollView(name, parent, InterfaceArt::Panel());
  // Alpha 0 hides the panel's picture while the Image component stays on the scroll view.
  scroll->GetComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 0));
  engine::GameObject* content = scroll->content.get();
  // Width goes down and height comes up: the column gives its children the content's width, their
  // text wraps to a height, and the fitter below sets the content to the sum plus padding. Without
  // the fitter the scroll range would not follow the text.
  auto* list = content->AddComponent<engine::VerticalLayoutGroup>();
  list->padding = padding;
  list->childControlWidth = true;
  list->childControlHeight = true;
  list->childForceExpandWidth = true;
  content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
  return scroll;
}

engine::Text* TemplateKit::Label(const std::string& name, engine::GameObject* parent, const std::string& text,
                                 float size, engine::Color color, bool bold) {
  engine::Text* t = UiFactory::CreateText(name, parent, text, size, color);
  t->bold = bold;
  // Labels let touches through, so a caption lying on a button does not take the press from it.
  t->raycastTarget = false;
  return t;
}

engine::Button* TemplateKit::IconButton(const std::string& name, engine::GameObject* parent, const std::string& folder,
                                        const TemplateContext& ctx, const engine::Sprite& icon, engine::Color color) {
  bool loaded = false;
  AlterableScreenImage* image = Picture(name, parent, folder, ctx, InterfaceArt::Panel(), color, false, &loaded);
  auto* button = image->gameObject()->AddComponent<engine::Button>();
  button->targetGraphic = image;
  if (loaded) return button;
  // The stand-in: a sliced panel with a shadow and the drawn icon.
  image->preserveAspect = false;
  DressStandInButton(image, icon, ctx, kIconButtonInset);
  return button;
}

// Leaves preserveAspect and the image's sprite and colour alone, so a caller whose image keeps its
// aspect switches that off first, as IconButton does.
void TemplateKit::DressStandInButton(engine::Image* image, const engine::Sprite& icon, const TemplateContext& ctx,
                                     float inset) {
  image->type = engine::ImageType::Sliced;
  auto* shadow = image->gameObject()->AddComponent<engine::Shadow>();
  shadow->effectColor = engine::Color(0.1f, 0.1f, 0.2f, 0.25f);
  shadow->effectDistance = kStandInShadowOffset;
  engine::Image* iconImage = UiFactory::CreateImage("Icon", image->gameObject(), ctx.palette().inkOnButton);
  iconImage->sprite = icon;
  iconImage->preserveAspect = true;
  iconImage->raycastTarget = false;
  UiFactory::Stretch(iconImage->gameObject(), inset, inset, inset, inset);
}

// Band and circles are siblings added after the picture so that they show over it. For the same
// reason a screen adds its background before its other parts.
void TemplateKit::Background(engine::GameObject* screen, const std::string& folder, const TemplateContext& ctx) {
  const InterfaceArt::Palette& p = ctx.palette();
  // A plain white picture tinted by the art set's colour, unless the art set brings its own.
  bool loaded = false;
  AlterableScreenImage* bg = Picture("Background", screen, folder, ctx, engine::Sprite(), p.background, false, &loaded);
  bg->preserveAspect = false;
  UiFactory::Stretch(bg->gameObject());
  if (loaded) return;
  engine::Image* band = UiFactory::CreateImage("Band", screen, p.backgroundBand);
  band->raycastTarget = false;
  // Anchored from the left to the right edge with a width of 0 on top, the band is as wide as the
  // screen; the pivot at its bottom makes it rise kBandHeight from the lower edge.
  UiFactory::Place(band->gameObject(), {0, 0}, {1, 0}, {0, 0}, {0, kBandHeight}, {0.5f, 0});
  for (auto [name, pos, size] :
       {std::tuple{"Blob1", kBlob1At, kBlob1Size}, std::tuple{"Blob2", kBlob2At, kBlob2Size}}) {
    engine::Image* blob = UiFactory::CreateImage(name, screen, engine::Color(1, 1, 1, 0.35f));
    blob->sprite = InterfaceArt::Circle();
    blob->raycastTarget = false;
    UiFactory::Place(blob->gameObject(), {0, 0}, {0, 0}, pos, {size, size});
  }
}

}  // namespace plateful
