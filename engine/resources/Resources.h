#pragma once
// Resources: what the game loads by a path relative to the resource root, written without an
// extension ("Graphics/Interface/Stars/AltA/Stars3", "Prefabs/ConfirmDialog"):
//   - textures and sprites: <path>.png (a sprite is the whole texture, pivot at the centre);
//   - audio clips: <path>.wav, else <path>.ogg;
//   - data assets: <path>.json, parsed;
//   - object templates: trees built by code and registered under a path; built on first use and
//     kept as detached (never running) trees that Object::Instantiate copies into a scene.
// Results are cached until the root changes. A missing resource gives null without an error; a
// file that exists but cannot be read or parsed gives null and an error in the debug log. A path
// that is absolute or climbs out of the root ("..") is refused the same way.
//
// Pictures load lazily: a texture knows its size from the file's header at once and decodes its
// pixels when it is first drawn or read (Texture::OpenPng), so the first frame decodes only what
// it shows. A picture whose header reads but whose pixels do not is reported when it is first
// needed and shows transparent.
//
// The root is the one place every run-time file of the game is found from. The program sets it
// once at start to the folder FindRootBesideProgram finds from its own place; tests set their
// own. Until then it is the working directory's "Resources" folder.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/io/JsonDocument.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/FontCache.h"

namespace engine {

class Resources {
 public:
  using TemplateBuilder = std::function<std::unique_ptr<GameObject>()>;

  // Uses `root` from now on and forgets every cached file resource (templates stay registered).
  static void SetRoot(const std::filesystem::path& root);
  static std::filesystem::path root();

  // Where the resources of a program in `programDir` are: "<dir>/Resources" when that is a
  // folder (a build tree), else "<dir>/../share/plateful" when that is one (an installed copy:
  // <prefix>/bin and <prefix>/share/plateful). Empty when it is neither.
  static std::filesystem::path FindRootBesideProgram(const std::filesystem::path& programDir);
  static constexpr std::string_view buildTreeFolder = "Resources";
  static constexpr std::string_view installedFolder = "../share/plateful";

  static std::shared_ptr<Texture> LoadTexture(std::string_view path);
  static std::shared_ptr<const Sprite> LoadSprite(std::string_view path);
  // The files of the loaded pictures that some renderer has drawn, sorted (what a frame showed).
  static std::vector<std::filesystem::path> UploadedPictureFiles();
  // Unloads every loaded picture that the last presented frame did not draw (a closed screen's);
  // each is decoded again when next needed. Returns how many held pixels and were unloaded.
  static int UnloadPicturesNotDrawnLastFrame();
  static std::shared_ptr<const AudioClip> LoadAudioClip(std::string_view path);
  static std::shared_ptr<const JsonDocument> LoadJson(std::string_view path);

  // Reads a data asset that maps sprite paths to nine-slice borders in texture pixels,
  // {"<sprite path>": {"left": L, "bottom": B, "right": R, "top": T}, ...}; sprites loaded from
  // then on carry their border. Returns the number of entries taken; bad entries are reported.
  static int LoadSpriteBorderTable(std::string_view path);

  // Registers the code that builds the template at `path` (replacing an earlier one); the
  // builder returns a detached tree (GameObject::CreateDetached).
  static void RegisterTemplate(std::string path, TemplateBuilder builder);
  // The template's tree, built on first use; null when nothing is registered or the builder
  // gave nothing.
  static const GameObject* LoadTemplate(std::string_view path);

  // The game's typefaces (Andika regular and bold, emoji fallback), made on first use.
  static FontCache& Fonts();

  // Forgets every cached resource and registered template (tests).
  static void Reset();
};

}  // namespace engine
