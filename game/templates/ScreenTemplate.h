#pragma once
// The start every screen template shares: a detached root named like the screen's class and
// stretched over its parent, the screen component in the template's art set, its LogManager and,
// unless the screen draws one of its own, the shared background (TemplateKit::Background). The
// template's pictures are in the screen's graphics folder (ScreenBase::GetGraphicsPath,
// Graphics/Interface/<screen class>), the folder its alterable images switch art sets in.
//
//   ScreenTemplate<StartScreen> t(ctx);
//   TemplateKit::Picture("Logo", t.root(), t.folder(), ctx, ...);
//   return t.Finish();

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "game/templates/TemplateKit.h"

namespace plateful {

class ScreenBase;

// Whether the screen shows the shared background or draws one of its own.
enum class ScreenBackground { Shared, Own };

class ScreenTemplateStart {
 protected:
  static std::unique_ptr<engine::GameObject> Root(std::string_view screenTypeName);
  // Everything after the screen component: its art set, the LogManager and the background.
  static void Dress(engine::GameObject* root, ScreenBase* screen, const std::string& folder, const TemplateContext& ctx,
                    ScreenBackground background);
};

template <class T>
class ScreenTemplate : ScreenTemplateStart {
 public:
  explicit ScreenTemplate(const TemplateContext& ctx, ScreenBackground background = ScreenBackground::Shared)
      : root_(Root(T::StaticType().name())),
        screen_(root_->template AddComponent<T>()),
        folder_(screen_->GetGraphicsPath()) {
    Dress(root_.get(), screen_, folder_, ctx, background);
  }

  engine::GameObject* root() const { return root_.get(); }
  T* screen() const { return screen_; }
  // The screen's graphics folder.
  const std::string& folder() const { return folder_; }
  // The built tree, for the resource store.
  std::unique_ptr<engine::GameObject> Finish() { return std::move(root_); }

 private:
  std::unique_ptr<engine::GameObject> root_;
  T* screen_;
  std::string folder_;
};

}  // namespace plateful
