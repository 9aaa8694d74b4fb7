#pragma once
// The drawing shared by both SDL backends: everything a Renderer does, on an SDL_Renderer that a
// backend creates (a window's or a software one on a surface).
//
// Alpha: textures are straight alpha and blend with SDL_BLENDMODE_BLEND. Drawing into a
// transparent render target with that blend leaves premultiplied colour in it; where the SDL
// renderer supports custom blend modes the target is then drawn premultiplied and masks multiply
// on the GPU, otherwise (the software renderer) the target's pixels are read back, multiplied by
// the mask and turned into straight alpha on the CPU (CpuMaskCompositor).
//
// The clip, target and mask nesting is kept by an SdlFrameStack, the rounded-rectangle corners
// by a RoundedCornerCache; this class turns both into SDL calls. On a software SDL renderer,
// upright texture draws come from a DrawnSpriteCache (scaled and tinted once, then blended 1:1)
// and the last frame from a RetainedFrame (one copy, and what changed drawn again); opaque fills
// skip blending on every renderer.

#include <memory>
#include <vector>

#include "engine/render/CpuMaskCompositor.h"
#include "engine/render/DrawnSpriteCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/RetainedFrame.h"
#include "engine/render/RoundedCornerCache.h"
#include "engine/render/SdlFrameStack.h"

struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlRenderTarget;

class SdlRenderer : public Renderer {
 public:
  ~SdlRenderer() override;

  void Clear(Color color) override;
  void DrawTexture(const Texture& texture, const Rect& source, const Rect& dest, const DrawOptions& options) override;
  void FillRect(const Rect& rect, Color color) override;
  void FillRoundedRect(const Rect& rect, float radius, Color color) override;
  void PushClip(const Rect& rect) override;
  void PopClip() override;
  Rect CurrentClip() const override;
  std::unique_ptr<RenderTarget> CreateTarget(int width, int height) override;
  void BeginTarget(RenderTarget& target, Vector2 origin) override;
  void EndTarget() override;
  void DrawTarget(const RenderTarget& target, const Rect& dest, const DrawOptions& options) override;
  Texture ReadTarget(const RenderTarget& target) override;
  void BeginMask(const Sprite& mask, const Rect& dest) override;
  void EndMask() override;
  void Present() override;
  Texture ReadPixels() override;

  SDL_Renderer* sdlRenderer() const { return renderer_; }
  // True when targets stay premultiplied and masks multiply on the GPU.
  bool gpuCompositing() const { return premultipliedBlend_; }
  // The drawings and the frame prefix kept between frames (only a software SDL renderer keeps any).
  const DrawnSpriteCache& drawnSprites() const { return drawn_; }
  const RetainedFrame& retainedFrame() const { return retained_; }

 protected:
  SdlRenderer();
  // Takes ownership of the SDL renderer a backend created; probes what it supports.
  void Attach(SDL_Renderer* renderer);
  // Frees every GPU resource and the SDL renderer; backends call it before freeing the window
  // or surface the renderer draws to.
  void Detach();
  // Called by Present once the frame is complete, to show it (or just flush, offscreen).
  virtual void PresentFrame() = 0;

 private:
  using Frame = SdlFrameStack::Frame;

  Frame& top() { return frames_.top(); }
  const Frame& top() const { return frames_.top(); }
  void ApplyClip();
  bool Skip() const;
  // True while draws land on the output itself, where the frame's prefix can be kept.
  bool Retaining() const;
  // The command with the clip in force (the current target's pixels), when one is.
  DrawCommand WithClip(DrawCommand command) const;
  // Hands a draw on the output to the retained frame; false when the caller must draw it now.
  bool Retain(DrawCommand command);
  // True while draws go into the put-off layer of a mask on the output.
  bool Deferring() const;
  // Holds a draw for the retained frame or notes it in a put-off layer; false when the caller
  // must draw it now (after noting it in the layer of a mask on the output, if it goes there).
  bool Hold(DrawCommand command);
  // Notes a draw into the layer of a mask on the output, which the layer's held draw is compared by.
  void NoteInLayer(DrawCommand command);
  // Draws a put-off layer's noted draws into a layer now; its later draws go there as they come.
  void MaterializeLayer();
  // Draws a held layer's contents into a pooled layer and masks it; null when none is to be had.
  // `unsettled` as for ExecuteRetained.
  SdlRenderTarget* DrawLayer(const DrawCommand& layerDraw, bool& unsettled);
  // Draws what the retained frame holds, before something it cannot describe touches the output.
  void SettleRetained();
  // Draws a held command now (see RetainedFrame::Execute for what it returns).
  bool ExecuteRetained(const DrawCommand& command, const SDL_Rect* within);
  // Whether the command drawn under a smaller clip gives the same pixels where it draws.
  bool ExactWhenCut(const DrawCommand& command) const;
  // True when the draw came out before its kept drawing was made (next time it will be).
  bool DrawTextureNow(const Texture& texture, const Rect& source, const Rect& dest, const DrawOptions& options);
  void FillRectNow(const Rect& rect, Color color);
  // Draws a kept drawing turned and flipped as `options` say into `dest` (target pixels), through
  // TurnedSprite; false when it cannot, and SDL is to draw it.
  bool DrawTurned(const TurnPicture& picture, const SDL_FRect& dest, const DrawOptions& options);
  // True when the SDL clip in force cuts `r` (target pixels). SDL scales only the visible part of
  // such a draw, sampling it a little differently from a whole kept drawing, so it is not kept.
  bool CutByClip(const SDL_Rect& r) const;
  void SetTarget(SdlRenderTarget* target);
  std::vector<uint8_t> ReadCurrent(int width, int height);
  void FinishMaskOnCpu(const Frame& frame);
  void FinishMaskOnGpu(const Frame& frame);
  SdlRenderTarget* AcquireLayer(int width, int height);
  // `source` of `texture` into `dest` (window pixels) with the options' turn, pivot and flips;
  // blend mode and colour are the caller's.
  void Copy(SDL_Texture* texture, const Rect& source, const Rect& dest, const DrawOptions& options);
  void DrawTargetTexture(SDL_Texture* texture, bool premultiplied, const Rect& source, const Rect& dest,
                         const DrawOptions& options);

  SDL_Renderer* renderer_ = nullptr;
  std::shared_ptr<void> alive_;
  bool premultipliedBlend_ = false;
  bool keepDrawings_ = false;
  SdlFrameStack frames_;
  struct PooledLayer {
    std::unique_ptr<SdlRenderTarget> target;
    bool inUse = false;
    bool usedThisFrame = false;
    bool heldForFrame = false;  // its pixels wait in the retained frame until Present
  };
  std::vector<PooledLayer> layers_;
  RoundedCornerCache corners_;
  DrawnSpriteCache drawn_;
  RetainedFrame retained_;
  // Turned sprites are drawn into this, then blended strip by strip; it grows to the largest turn.
  static constexpr int kTurnStripWidth = 64;
  SDL_Texture* turnScratch_ = nullptr;
  int turnScratchWidth_ = 0, turnScratchHeight_ = 0;
  CpuMaskCompositor masks_;
  // While the retained frame draws a held command: the command's own clip, by which a sprite's
  // kept drawing is chosen (the SDL clip may be a damaged rectangle inside it).
  bool judgeBySceneClip_ = false;
  const SDL_Rect* sceneClip_ = nullptr;
  int changeWatch_ = 0;  // Texture's watch of pictures changed while this frame holds their draws
  // The held draw a mask on the output will give, while its layer is drawn into.
  std::unique_ptr<DrawCommand> layerContents_;
};

}  // namespace engine
