#pragma once
// ContentSizeFitter: makes its object's rectangle as wide and/or as tall as its content prefers
// (its text, its layout group's children), e.g. a caption that grows with its text or a scroll
// view's content that grows with its list.

#include "engine/core/Component.h"

namespace engine {

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
  PLATEFUL_COMPONENT(ContentSizeFitter, Component)

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  // Called by the layout rebuilder, children before parents.
  void Fit();

 protected:
  void OnEnable() override;
};

}  // namespace engine
