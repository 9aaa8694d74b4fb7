// The interface's frame cost on the widget gallery at the reference resolution: a whole frame
// (frame step, layout, software rendering of every widget) against a plain SDL software renderer
// clearing its output and copying one full-screen texture of its own format into it — the least
// any frame costs — measured in the same loop, engine/baseline in the "ratio" counter.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <chrono>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/harness/WidgetGallery.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/ReferenceResolution.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;
using plateful_bench::CopyBaseline;
using plateful_bench::MeasureRatio;

int CountObjects(const GameObject& o) {
  int n = 1;
  for (int i = 0; i < o.childCount(); ++i) n += CountObjects(*o.GetChild(i));
  return n;
}

struct GalleryFixture {
  GalleryFixture() : renderer(OffscreenRenderer::Create(kReferenceWidth, kReferenceHeight)) {
    scene.SetFixedDeltaTime(1.0f / 60);
    ui = std::make_unique<UiSystem>(scene, renderer.get());
    objects = CountObjects(*WidgetGallery::Build());
    for (int i = 0; i < 3; ++i) ui->RunFrame();  // warm: layouts built, text rasterised
  }
  Scene scene;
  std::unique_ptr<OffscreenRenderer> renderer;
  std::unique_ptr<UiSystem> ui;
  int objects = 0;
};

void BM_GalleryFrame_Ratio(benchmark::State& state) {
  GalleryFixture f;
  CopyBaseline baseline;
  MeasureRatio(
      state, [&] { f.ui->RunFrame(); }, [&] { baseline.FrameOnce(); });
  state.counters["objects"] = f.objects;
}
BENCHMARK(BM_GalleryFrame_Ratio)->Unit(benchmark::kMicrosecond);

}  // namespace
