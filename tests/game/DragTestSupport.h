#pragma once
// The scene of the drag-and-drop tests, driven through the harness with real pointer events: a
// 1920 × 1080 canvas with a full-screen test screen (a LogManager and DropTestGame, the receiver
// of drops and drag begins), drop zones and items placed by their centre in layout units
// (origin bottom-left), and the screen's log read back as records once the screen is closed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/harness/Harness.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/WriterThread.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ReferenceResolution.h"
#include "engine/ui/UiFactory.h"
#include "game/food/FoodItem.h"
#include "game/food/FoodItemData.h"
#include "game/log/LogManager.h"
#include "game/templates/AudioControlTemplate.h"
#include "game/widgets/Draggable.h"
#include "game/widgets/DropZone.h"
#include "game/widgets/IFoodBeginDragReceiver.h"
#include "game/widgets/IItemDropReceiver.h"

namespace plateful::testing {

// What the mini-game of the tests was told, and an optional reaction to a drop.
class DropTestGame : public engine::Component, public IItemDropReceiver, public IFoodBeginDragReceiver {
  PLATEFUL_COMPONENT(DropTestGame, engine::Component)

  struct Drop {
    std::string item;
    std::string zone;  // "" for none
  };
  std::vector<Drop> drops;
  std::vector<std::string> foodDragBegins;
  std::function<void(Draggable&, DropZone*)> onDrop;

  bool OnItemDropped(Draggable& item, DropZone* dropZone) override {
    drops.push_back({item.gameObject()->name(), dropZone ? dropZone->gameObject()->name() : ""});
    if (onDrop) onDrop(item, dropZone);
    return dropZone != nullptr;
  }
  void OnBeginDrag(FoodItem& fi) override { foodDragBegins.push_back(fi.gameObject()->name()); }
};

// The game's audio control, from its template, playing on the harness's recording backend.
inline void AddAudioControl() {
  AudioControlTemplate::Register();
  engine::Object::Instantiate(engine::Resources::LoadTemplate(AudioControlTemplate::path), nullptr);
}

class DragSceneTest : public ::testing::Test {
 protected:
  static constexpr const char* kScreenName = "DragTestScreen";

  DragSceneTest() : harness(Options()) {
    FoodItemData::LoadInstances(FoodItemData::DefaultDataFile());
    canvas = engine::UiFactory::CreateCanvas("Canvas");
    screen = BuildScreen(canvas);
    game = screen->GetComponent<DropTestGame>();
  }
  ~DragSceneTest() override {
    engine::Resources::Reset();  // templates registered by one test do not reach the next
  }

  static engine::HarnessOptions Options() {
    engine::HarnessOptions options;
    options.resourceRoot = PLATEFUL_RESOURCES_DIR;
    options.render = false;
    return options;
  }

  static engine::GameObject* BuildScreen(engine::GameObject* parent) {
    engine::GameObject* s = engine::UiFactory::CreateObject(kScreenName, parent);
    engine::UiFactory::Stretch(s);
    s->AddComponent<LogManager>();
    s->AddComponent<DropTestGame>();
    return s;
  }

  static void PlaceAt(engine::GameObject* o, engine::Vector2 centre, engine::Vector2 size) {
    engine::UiFactory::Place(o, {0, 0}, {0, 0}, centre, size);
  }

  DropZone* MakeZone(const std::string& name, engine::Vector2 centre, engine::Vector2 size = {300, 300}) {
    engine::Image* image = engine::UiFactory::CreateImage(name, screen, engine::Color::White());
    PlaceAt(image->gameObject(), centre, size);
    auto* trigger = image->gameObject()->AddComponent<engine::BoxCollider2D>();
    trigger->size = size;
    trigger->isTrigger = true;
    return image->gameObject()->AddComponent<DropZone>();
  }

  // A plain draggable: an image with a canvas group and a collider left on, as on a template
  // whose author forgot to switch it off.
  static Draggable* MakeItem(engine::GameObject* parent, const std::string& name, engine::Vector2 centre,
                             bool spawner = false) {
    engine::Image* image = engine::UiFactory::CreateImage(name, parent, engine::Color(0.9f, 0.4f, 0.2f));
    PlaceAt(image->gameObject(), centre, {120, 120});
    image->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* collider = image->gameObject()->AddComponent<engine::BoxCollider2D>();
    collider->size = {120, 120};
    collider->isTrigger = false;
    auto* item = image->gameObject()->AddComponent<Draggable>();
    item->singleInstance = !spawner;
    return item;
  }
  Draggable* MakeItem(const std::string& name, engine::Vector2 centre, bool spawner = false) {
    return MakeItem(screen, name, centre, spawner);
  }

  // Window pixels of a layout point (the canvas is at the reference resolution, scale 1).
  static engine::Vector2 Pixel(engine::Vector2 layout) { return {layout.x, engine::kReferenceResolution.y - layout.y}; }

  // Closes the screen (which writes its log out) and reads its records back.
  std::vector<Draggable::LogEvent> CloseAndReadLog() {
    engine::Object::DestroyImmediate(screen);
    screen = nullptr;
    engine::WriterThread::Instance().WaitUntilDone();  // the close writes behind the frame
    const auto files = engine::Files::ListFiles(LogManager::GetLogDir(kScreenName), "*.log");
    EXPECT_EQ(files.size(), 1u) << "one screen, one log file";
    std::vector<Draggable::LogEvent> records;
    if (files.empty()) return records;
    const auto lines = engine::Files::ReadLines(files.front());
    EXPECT_TRUE(lines);
    if (!lines) return records;
    EXPECT_EQ(lines.value().front(), LogManager::kHeader);
    for (std::size_t i = 1; i < lines.value().size(); ++i) {
      const std::string& line = lines.value()[i];
      const auto brace = line.find('{');
      EXPECT_EQ(line.substr(0, brace), Draggable::LogEvent::kTypeTag) << line;
      Draggable::LogEvent record;
      EXPECT_TRUE(engine::Json::Read(std::string_view(line).substr(brace), record)) << line;
      records.push_back(record);
    }
    return records;
  }

  static std::vector<std::string> Names(const std::vector<Draggable::LogEvent>& records) {
    std::vector<std::string> names;
    for (const auto& r : records) names.push_back(r.eventName);
    return names;
  }

  engine::Harness harness;
  engine::GameObject* canvas = nullptr;
  engine::GameObject* screen = nullptr;
  DropTestGame* game = nullptr;
};

}  // namespace plateful::testing
