#pragma once
// What the screen templates share: the context they are built for (the art set; texts of the
// language table are filled in when a screen starts, so a template serves every language) and
// small builders for their parts — rounded buttons with an icon, big Andika text, and
// alterable images that start with the art set's picture or a drawn stand-in.
//
// Every picture of a template is found one way: in a graphics folder of the interface art
// (Graphics/Interface/<folder>, for a screen the folder its alterable images switch art sets in),
// below the art set's name: <graphics folder>/<AltA|AltB>/<name>. Where it is missing the
// template draws a stand-in.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutGroup.h"
#include "game/core/GraphicAlternative.h"
#include "game/templates/InterfaceArt.h"

namespace engine {
class ScrollRect;
class Button;
class Image;
class Text;
}  // namespace engine

namespace plateful {

class AlterableScreenImage;

struct TemplateContext {
  GraphicAlternative graphicAlternative = GraphicAlternative::AltA;
  const InterfaceArt::Palette& palette() const { return InterfaceArt::PaletteOf(graphicAlternative); }

  // The context of the art set `alt`; unset: the configured one.
  static TemplateContext ForArtSet(std::optional<GraphicAlternative> alt);
};

class TemplateKit {
 public:
  // Layout at the reference resolution: the heart stands bottom-left and the speech bubble above
  // it, so screens keep x < kPlayAreaLeft free for them; the top bar's buttons take the top right,
  // kTopBarMargin from the screen's edges.
  static constexpr float kPlayAreaLeft = 600;
  static constexpr float kTopBarHeight = 170;
  static constexpr float kTopBarMargin = 28;
  static constexpr float kTouchTarget = 150;

  // Whether a missing picture is expected (the template draws its stand-in quietly) or a gap in
  // the art set ("Missing interface picture <path>" in the debug log, then the stand-in).
  enum class MissingPicture { Expected, Error };

  // The graphics folder Graphics/Interface/<name>.
  static std::string InterfaceFolder(std::string_view name);
  // The art set's picture <folder>/<art set>/<name>, or none.
  static std::optional<engine::Sprite> LoadPicture(const std::string& folder, std::string_view name,
                                                   const TemplateContext& ctx,
                                                   MissingPicture missing = MissingPicture::Expected);
  // Gives `image` the art set's picture <folder>/<art set>/<name> as drawn (white: untinted), or
  // else `standIn` tinted by `tint`; true when the picture was there.
  static bool ShowPicture(engine::Image* image, const std::string& folder, std::string_view name,
                          const TemplateContext& ctx, const engine::Sprite& standIn, engine::Color tint);
  // An alterable image named `pictureName`, showing <folder>/<art set>/<pictureName> as drawn
  // (white: untinted) when it exists, else `fallback` tinted by `color`. A picture with
  // nine-slice borders is drawn sliced.
  // `loaded`, when given, tells whether the picture was there.
  static AlterableScreenImage* Picture(const std::string& pictureName, engine::GameObject* parent,
                                       const std::string& folder, const TemplateContext& ctx,
                                       const engine::Sprite& fallback, engine::Color color, bool sliced = false,
                                       bool* loaded = nullptr);
  // Stretched over its parent within `margins` (left, right, top, bottom).
  static void Stretch(engine::GameObject* object, const engine::RectOffset& margins);
  static engine::Text* Label(const std::string& name, engine::GameObject* parent, const std::string& text, float size,
                             engine::Color color, bool bold = false);
  // A see-through scroll view of `name` below `parent` whose content is one column, within
  // `padding`, that grows with the text put into it.
  static engine::ScrollRect* TextScroll(const std::string& name, engine::GameObject* parent,
                                        const engine::RectOffset& padding);
  // A button showing the art set's picture named `name`; without it, a round-cornered panel of
  // `color` with the drawn `icon` in the middle.
  static engine::Button* IconButton(const std::string& name, engine::GameObject* parent, const std::string& folder,
                                    const TemplateContext& ctx, const engine::Sprite& icon, engine::Color color);
  // Dresses `image` as the drawn stand-in of a missing button picture: sliced, with a drop
  // shadow and the drawn `icon` inset by `inset` on every side.
  static void DressStandInButton(engine::Image* image, const engine::Sprite& icon, const TemplateContext& ctx,
                                 float inset);
  // The screen's background picture, behind everything; without it, the art set's colour with a
  // band and two soft circles.
  static void Background(engine::GameObject* screen, const std::string& folder, const TemplateContext& ctx);
};

}  // namespace plateful
