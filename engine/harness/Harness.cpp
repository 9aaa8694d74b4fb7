/*
 * Builds a scene, its UI and a pointer script on top of program-wide state, then turns taps,
 * drags, keys and text into input followed by frames. Calls that take a name resolve it with Find,
 * convert the object to a pixel and go on through the pixel-based calls, whose pointer steps
 * PlayPointer plays. Keys and text bypass the script and are queued on the UiSystem directly.
 * Debug, Input, Random and DataFolder are shared by the whole program, so two harnesses alive
 * together would disturb each other.
 */
#include "engine/harness/Harness.h"

#include <SDL2/SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Random.h"
#include "engine/io/DataFolder.h"
#include "engine/io/DiagnosticsRouting.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

std::filesystem::path MakeTempFolder() {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "plateful-harness-XXXXXX").string();
  // mkdtemp replaces the X characters in place, which is why it gets the string's own buffer. On
  // failure the empty path tells the constructor and destructor to leave DataFolder alone.
  if (!mkdtemp(pattern.data())) {
    Debug::LogError("Harness: cannot make a temporary data folder");
    return {};
  }
  return pattern;
}

}  // namespace

Harness::Harness(HarnessOptions options)
    : options_(std::move(options)), clock_(options_.startWallMillis, 1000.0), clockOverride_(clock_) {
  RouteDiagnosticsToDebugLog();
  Debug::SetEchoToStderr(options_.echoLogToStderr);
  // Capture starts before the remaining setup, so an error from making the folder is already in
  // the captured log.
  Debug::StartCapture();
  Input::Reset();
  Random::Seed(options_.randomSeed);
  dataFolder_ = MakeTempFolder();
  if (!dataFolder_.empty()) DataFolder::SetRoot(dataFolder_);
  if (!options_.resourceRoot.empty()) Resources::SetRoot(options_.resourceRoot);
  renderer_ = OffscreenRenderer::Create(options_.width, options_.height);
  scene_ = std::make_unique<Scene>();
  scene_->SetFixedDeltaTime(options_.fixedStep);
  audio_ = std::make_shared<RecordingAudio>();
  scene_->SetAudio(audio_);
  ui_ = std::make_unique<UiSystem>(*scene_, renderer_.get(),
                                   Vector2{static_cast<float>(options_.width), static_cast<float>(options_.height)});
  ui_->drawEveryFrame = options_.render;
  pointer_ = std::make_unique<PointerScript>(*ui_);
}

Harness::~Harness() {
  // Released in reverse order of construction: the script refers to the UI, and the UI to the
  // scene and renderer. The data folder is still in place while the scene is torn down.
  pointer_.reset();
  ui_.reset();
  scene_.reset();
  renderer_.reset();
  Input::Reset();
  if (!dataFolder_.empty()) {
    DataFolder::ResetRoot();
    if (!options_.keepDataFolder) {
      std::error_code ec;
      std::filesystem::remove_all(dataFolder_, ec);
    }
  }
  Debug::StopCapture();
  Debug::SetEchoToStderr(true);
}

void Harness::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    // Time moves first, so the frame already sees the new time.
    clock_.Advance(options_.fixedStep);
    audio_->Advance(options_.fixedStep);
    ui_->RunFrame();
  }
}

GameObject* Harness::Find(std::string_view nameOrPath) const {
  if (const size_t slash = nameOrPath.find('/'); slash != std::string_view::npos) {
    // A path from a root, else from the first object named like its first step.
    GameObject* o = scene_->Find(nameOrPath);
    if (!o) {
      // The first step has no slash, so this recursion goes one level deep: "Menu/ButtonPlay"
      // finds "Menu" by name, then looks up "ButtonPlay" from there.
      if (GameObject* first = Find(nameOrPath.substr(0, slash))) o = first->Find(nameOrPath.substr(slash + 1));
    }
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  for (int i = 0; i < scene_->rootCount(); ++i) {
    GameObject* root = scene_->GetRoot(i);
    if (root->activeInHierarchy() && root->name() == nameOrPath) return root;
    if (GameObject* found = root->FindDescendant(nameOrPath)) return found;
  }
  return nullptr;
}

Vector2 Harness::ScreenPointOf(GameObject* object) { return PointerScript::PixelOf(*ui_, object); }

void Harness::PlayPointer() {
  while (pointer_->Advance()) Step();
}

void Harness::PointerDown(Vector2 pixel) {
  pointer_->Down(pixel);
  PlayPointer();
}

// The movement reaches the UI system with the next frame, whoever runs it.
void Harness::PointerMove(Vector2 pixel) {
  pointer_->Move(pixel);
  // No Step here, unlike PointerDown and PointerUp.
  pointer_->Advance();
}

void Harness::PointerUp(Vector2 pixel) {
  pointer_->Up(pixel);
  PlayPointer();
}

void Harness::TapAt(Vector2 pixel) {
  pointer_->Tap(pixel);
  PlayPointer();
}

bool Harness::Tap(std::string_view nameOrPath) {
  GameObject* o = Find(nameOrPath);
  if (!o) {
    Debug::LogError("Harness: nothing named " + std::string(nameOrPath) + " to tap");
    return false;
  }
  TapAt(ScreenPointOf(o));
  return true;
}

void Harness::DragBetween(Vector2 from, Vector2 to, int steps) {
  pointer_->Drag(from, to, steps);
  PlayPointer();
}

bool Harness::DragTo(std::string_view from, Vector2 pixel, int steps) {
  GameObject* o = Find(from);
  if (!o) {
    Debug::LogError("Harness: nothing named " + std::string(from) + " to drag");
    return false;
  }
  DragBetween(ScreenPointOf(o), pixel, steps);
  return true;
}

bool Harness::Drag(std::string_view from, std::string_view to, int steps) {
  GameObject* target = Find(to);
  if (!target) {
    Debug::LogError("Harness: nothing named " + std::string(to) + " to drag to");
    return false;
  }
  // The target's point is fixed before the drag starts; a target that moves meanwhile is not
  // followed.
  return DragTo(from, ScreenPointOf(target), steps);
}

void Harness::PressKey(int sdlScancode) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = static_cast<SDL_Scancode>(sdlScancode);
  Queue(e);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  Queue(e);
  Step();
}

void Harness::PressBack() { PressKey(SDL_SCANCODE_ESCAPE); }

void Harness::TypeText(std::string_view utf8) {
  // SDL delivers text in pieces of at most 31 bytes; split on character boundaries.
  size_t i = 0;
  while (i < utf8.size()) {
    // When a two-byte character fills bytes 30 and 31, n drops from 31 to 30 and the character
    // opens the next piece.
    size_t n = std::min<size_t>(utf8.size() - i, 31);
    while (i + n < utf8.size() && n > 0 && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) --n;
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_TEXTINPUT;
    // The zeroed event supplies the terminator after these bytes.
    std::memcpy(e.text.text, utf8.data() + i, n);
    Queue(e);
    i += n;
  }
  Step();
}

Texture Harness::Capture() {
  if (!renderer_) return {};
  // Drawn afresh, so this works with options_.render off too.
  ui_->Render();
  return renderer_->ReadPixels();
}

bool Harness::Screenshot(const std::filesystem::path& file) {
  if (!renderer_) return false;
  ui_->Render();
  return renderer_->SavePng(file.string());
}

}  // namespace engine
