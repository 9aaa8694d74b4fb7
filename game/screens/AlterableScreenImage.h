#pragma once
// An image whose picture belongs to an art set: its object name is the picture's file name, and
// switching the art set loads <graphics folder>/<AltA|AltB>/<object name>. The folder is the
// nearest screen's (GetGraphicsPath), or the top bar's outside any screen.

#include <string>

#include "engine/ui/Image.h"
#include "game/core/GraphicAlternative.h"

namespace plateful {

class ScreenBase;
class TopCanvas;

class AlterableScreenImage : public engine::Image {
  PLATEFUL_COMPONENT(AlterableScreenImage, engine::Image)

  // Switches every alterable image below the screen or top bar, switched-off ones included.
  static void SetAlternative(const ScreenBase* screen, GraphicAlternative alt);
  static void SetAlternative(const TopCanvas* topCanvas, GraphicAlternative alt);

  // Loads this image's picture of the art set; a missing picture is reported and the image
  // keeps the one it has.
  void SetAlternative(GraphicAlternative alt);
  // The resource folder of this image's pictures; empty, with an error, outside any screen and
  // top bar.
  std::string GetGraphicsBasePath() const;

 private:
  std::string Description() const;
};

}  // namespace plateful
