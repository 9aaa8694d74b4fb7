/*
 * Keeps one process-wide store of what is loaded from the resource folder (textures, sprites,
 * sounds, JSON), plus built template trees, nine-slice borders and the font cache. The file
 * loaders share one caching step: a kept result comes first, then a remembered failure, then a
 * check that the path stays inside the folder, and only then the disk. Sprites are made from
 * cached textures and copy their border when made, so a border table loaded later has to drop
 * them. Changing the root forgets loaded files and failures, but not borders, templates or fonts.
 * The store has no lock, so calls must not overlap across threads.
 */
#include "engine/resources/Resources.h"

#include <map>

#include "engine/io/Debug.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

struct Store {
  // Relative, so until SetRoot is called it resolves against the working directory.
  std::filesystem::path root = std::filesystem::path("Resources");
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
  std::map<std::string, std::shared_ptr<const JsonDocument>, std::less<>> data;
  std::map<std::string, Resources::TemplateBuilder, std::less<>> builders;
  std::map<std::string, std::unique_ptr<GameObject>, std::less<>> templates;
  // Nine-slice borders given by a border table, by sprite path.
  std::map<std::string, SpriteBorder, std::less<>> borders;
  // Paths looked up and not found, so a missing resource is not searched for every frame.
  std::map<std::string, bool, std::less<>> missing;
  std::unique_ptr<FontCache> fonts;
};

// Built on the first call, so it is ready even when used during another file's static
// initialisation.
Store& TheStore() {
  static Store store;
  return store;
}

// The file for `path` + `extension` under the root, or empty when the path is not a plain
// relative path inside it or the file does not exist.
std::filesystem::path Locate(std::string_view path, std::string_view extension) {
  // The extension is appended, not swapped in, so a dot in the name survives: "ui/panel.v2"
  // becomes "ui/panel.v2.png".
  const std::filesystem::path relative{std::string(path) + std::string(extension)};
  if (path.empty() || relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
    return {};
  }
  for (const auto& part : relative) {
    // Whole components are compared, so a name such as "a..b" passes while "a/../b" does not.
    if (part == "..") return {};
  }
  std::filesystem::path file = TheStore().root / relative;
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec) ? file : std::filesystem::path();
}

bool Unsafe(std::string_view path) {
  const std::filesystem::path p{std::string(path)};
  if (p.is_absolute() || p.has_root_directory() || p.has_root_name()) return true;
  for (const auto& part : p) {
    if (part == "..") return true;
  }
  return false;
}

// Shared by the loaders: a cached result, or the loader's (null results of missing files are
// cached as missing).
template <class T, class Load>
std::shared_ptr<T> Cached(std::map<std::string, std::shared_ptr<T>, std::less<>>& cache, std::string_view kind,
                          std::string_view path, Load load) {
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  // Failures of all kinds share one map, so the kind is part of the key: a missing
  // "texture:ui/menu" does not stop "json:ui/menu" from loading.
  std::string key = std::string(kind) + ":" + std::string(path);
  Store& s = TheStore();
  if (s.missing.count(key)) return nullptr;
  if (Unsafe(path)) {
    Debug::LogError("Resources: refused the path '" + std::string(path) + "' (it leaves the resource folder)");
    s.missing[key] = true;
    return nullptr;
  }
  std::shared_ptr<T> result = load();
  if (!result) {
    // Any null result lands here, an unreadable or malformed file as well as an absent one, so its
    // error is logged once and the file is not tried again until the root is set anew.
    s.missing[key] = true;
    return nullptr;
  }
  cache.emplace(std::string(path), result);
  return result;
}

}  // namespace

// Setting the same root again works as a full reload, since the remembered failures go too.
// Callers that still hold a shared pointer keep their old object alive.
void Resources::SetRoot(const std::filesystem::path& root) {
  Store& s = TheStore();
  s.root = root;
  s.textures.clear();
  s.sprites.clear();
  s.clips.clear();
  s.data.clear();
  s.missing.clear();
}

// Returns a copy, which ResourceRootCache stores and compares later to notice that the root
// changed.
std::filesystem::path Resources::root() { return TheStore().root; }

std::filesystem::path Resources::FindRootBesideProgram(const std::filesystem::path& programDir) {
  if (programDir.empty()) return {};
  for (std::string_view folder : {buildTreeFolder, installedFolder}) {
    const std::filesystem::path candidate = (programDir / folder).lexically_normal();
    std::error_code ec;
    // The error_code overload makes an inaccessible folder count as absent instead of throwing;
    // the first folder that exists wins.
    if (std::filesystem::is_directory(candidate, ec)) return candidate;
  }
  return {};
}

std::shared_ptr<Texture> Resources::LoadTexture(std::string_view path) {
  return Cached(TheStore().textures, "texture", path, [&]() -> std::shared_ptr<Texture> {
    const auto file = Locate(path, ".png");
    if (file.empty()) return nullptr;
    auto texture = Texture::OpenPng(file.string());
    if (!texture) Debug::LogError("Resources: cannot read the picture " + file.string());
    return texture;
  });
}

std::shared_ptr<const Sprite> Resources::LoadSprite(std::string_view path) {
  return Cached(TheStore().sprites, "sprite", path, [&]() -> std::shared_ptr<const Sprite> {
    auto texture = LoadTexture(path);
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>(texture);
    const Store& s = TheStore();
    // The border is copied here once, so later changes to the table do not reach this sprite.
    if (auto b = s.borders.find(path); b != s.borders.end()) sprite->border = b->second;
    return sprite;
  });
}

std::vector<std::filesystem::path> Resources::UploadedPictureFiles() {
  std::vector<std::filesystem::path> files;
  const Store& s = TheStore();
  for (const auto& [path, texture] : s.textures) {
    if (texture->uploaded()) files.push_back(s.root / (path + ".png"));
  }
  return files;
}

int Resources::UnloadPicturesNotDrawnLastFrame() {
  int unloaded = 0;
  const uint64_t last = Texture::framesPresented();
  for (const auto& [path, texture] : TheStore().textures) {
    // A draw stamps the presented count plus one. With 41 frames presented, a draw stamps 42 and
    // the present raises the count to 42, so 42 is kept and 41 is unloaded. Textures without a
    // source file are skipped because their pixels could not be read again.
    if (texture->sourceFile().empty() || texture->lastDrawnFrame() >= last) continue;
    // Counted before Unload, which drops both copies; pictures that held neither do not count.
    if (texture->pixelsInMemory() || texture->uploaded()) ++unloaded;
    texture->Unload();
  }
  return unloaded;
}

std::shared_ptr<const AudioClip> Resources::LoadAudioClip(std::string_view path) {
  return Cached(TheStore().clips, "clip", path, [&]() -> std::shared_ptr<const AudioClip> {
    for (std::string_view extension : {".wav", ".ogg"}) {
      const auto file = Locate(path, extension);
      if (file.empty()) continue;
      auto clip = AudioClip::LoadFile(file.string());
      if (!clip) Debug::LogError("Resources: cannot read the sound " + file.string());
      // The first file found decides: an unreadable .wav gives null even when an .ogg lies beside
      // it.
      return clip;
    }
    return nullptr;
  });
}

std::shared_ptr<const JsonDocument> Resources::LoadJson(std::string_view path) {
  return Cached(TheStore().data, "json", path, [&]() -> std::shared_ptr<const JsonDocument> {
    const auto file = Locate(path, ".json");
    if (file.empty()) return nullptr;
    auto text = Files::ReadAllText(file);
    if (!text) {
      Debug::LogError("Resources: cannot read " + file.string() + ": " + text.message());
      return nullptr;
    }
    auto document = std::make_shared<JsonDocument>(JsonDocument::Parse(text.value()));
    if (!document->ok()) {
      Debug::LogError("Resources: " + file.string() + " is not valid JSON: " + document->error());
      return nullptr;
    }
    return document;
  });
}

void Resources::RegisterTemplate(std::string path, TemplateBuilder builder) {
  Store& s = TheStore();
  // Drops the tree built by the previous builder, so the next LoadTemplate uses the new one.
  // Pointers LoadTemplate returned for this path dangle from here on.
  s.templates.erase(path);
  if (builder) {
    s.builders[std::move(path)] = std::move(builder);
  } else {
    s.builders.erase(path);
  }
}

const GameObject* Resources::LoadTemplate(std::string_view path) {
  Store& s = TheStore();
  if (auto it = s.templates.find(path); it != s.templates.end()) return it->second.get();
  auto builder = s.builders.find(path);
  if (builder == s.builders.end()) return nullptr;
  std::unique_ptr<GameObject> tree = builder->second();
  // Failures are not remembered here, unlike in the file loaders: the builder runs and the error
  // is logged again on each call.
  if (!tree) {
    Debug::LogError("Resources: the template " + std::string(path) + " was built empty");
    return nullptr;
  }
  if (tree->scene()) {
    Debug::LogError("Resources: the template " + std::string(path) + " must be a detached tree");
    return nullptr;
  }
  return s.templates.emplace(std::string(path), std::move(tree)).first->second.get();
}

FontCache& Resources::Fonts() {
  Store& s = TheStore();
  if (!s.fonts) s.fonts = std::make_unique<FontCache>();
  return *s.fonts;
}

int Resources::LoadSpriteBorderTable(std::string_view path) {
  std::shared_ptr<const JsonDocument> table = LoadJson(path);
  if (!table || !table->ok()) return 0;
  Store& s = TheStore();
  int count = 0;
  for (const JsonMember& entry : table->root().members()) {
    SpriteBorder b;
    const auto side = [&](const char* name) {
      const JsonValue* v = entry.value.Member(name);
      std::optional<float> f = v ? v->AsFloat() : std::nullopt;
      // -1 marks a side that is absent, not a number or negative, which leaves 0 as a valid
      // border. One bad side rejects the whole entry.
      return f && *f >= 0 ? *f : -1.0f;
    };
    b.left = side("left");
    b.bottom = side("bottom");
    b.right = side("right");
    b.top = side("top");
    if (b.left < 0 || b.bottom < 0 || b.right < 0 || b.top < 0) {
      Debug::LogError("Resources: bad nine-slice borders for " + entry.name + " in " + std::string(path));
      continue;
    }
    // Entries add to those of earlier tables, and a repeated name replaces its border; a rejected
    // entry leaves the earlier one in place.
    s.borders[entry.name] = b;
    ++count;
  }
  s.sprites.clear();  // sprites made before the table get their borders on the next load
  return count;
}

// The root path and the font cache survive; templates registered before this must be registered
// again.
void Resources::Reset() {
  Store& s = TheStore();
  s.borders.clear();
  SetRoot(s.root);
  s.templates.clear();
  s.builders.clear();
}

}  // namespace engine
