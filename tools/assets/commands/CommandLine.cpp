/*
 * Turns a list of arguments into one call of a picture, sheet or sound builder. Run finds the
 * command in a table, has Options::Parse check the other arguments against that command's option
 * names, and calls its function, which fills in the builder's settings and starts it. Failure
 * comes back as false or as errors counted in the Diagnostics object that parsing and command
 * share, and Run folds both into the exit code. A new command needs a function, a table row and an
 * entry in the usage text.
 */
#include "tools/assets/commands/CommandLine.h"

#include <filesystem>
#include <ostream>

#include "tools/assets/Diagnostics.h"
#include "tools/assets/activity/ActivityArtBuilder.h"
#include "tools/assets/activity/ActivitySheet.h"
#include "tools/assets/commands/Options.h"
#include "tools/assets/emoji/EmojiRenderer.h"
#include "tools/assets/food/ContactSheet.h"
#include "tools/assets/food/FoodPictureBuilder.h"
#include "tools/assets/image/PngFile.h"
#include "tools/assets/interface/InterfaceArtBuilder.h"
#include "tools/assets/interface/InterfaceSheet.h"
#include "tools/assets/sound/SoundBank.h"
#include "tools/assets/svg/SvgRasterizer.h"

namespace assets {

namespace fs = std::filesystem;

namespace {

// Used by the sheet commands when --font is absent. On a machine without a font at this path,
// --font has to be given.
constexpr const char* kDefaultLabelFont = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
// Kept apart from 1, which Run returns when a command was started but failed.
constexpr int kUsageError = 2;

// Passes the writer's message on to the diagnostics, so callers only need to hand back the result.
bool WritePng(const std::string& out, const Image& image, Diagnostics& diag) {
  std::string error;
  if (PngFile::Write(out, image, error)) return true;
  diag.Error(error);
  return false;
}

bool RunEmoji(const Options& o, Diagnostics& diag) {
  // Each option is read before the check below, so a single run names all the missing ones instead
  // of stopping at the first.
  const auto font = o.Require("font", diag), seqText = o.Require("seq", diag), out = o.Require("out", diag);
  const auto size = o.PositiveInt("size", 256, diag);
  if (!font || !seqText || !out || !size) return false;
  // Parsed before the font is opened, so a mistyped sequence is reported without touching the font
  // file.
  const std::optional<EmojiSequence> seq = EmojiSequence::Parse(*seqText);
  if (!seq) {
    diag.Error("--seq must be hexadecimal codepoints joined by \"-\", such as 1f34c or 1f9d1-200d-1f373");
    return false;
  }
  const std::unique_ptr<EmojiRenderer> renderer = EmojiRenderer::Open(*font, diag);
  if (!renderer) return false;
  const std::optional<Image> image = renderer->Render(*seq, *size, diag);
  if (!image) {
    // The renderer reports a missing glyph only as a warning; this error makes plain that no file
    // was written.
    diag.Error("nothing to write for " + *seqText);
    return false;
  }
  return WritePng(*out, *image, diag);
}

bool RunSvg(const Options& o, Diagnostics& diag) {
  const auto in = o.Require("in", diag), out = o.Require("out", diag);
  const auto size = o.PositiveInt("size", 256, diag);
  if (!in || !out || !size) return false;
  const std::optional<Image> image = SvgRasterizer::Render(*in, *size, diag);
  // The dereference is guarded by the left side: without an image nothing is written and the
  // result is false.
  return image && WritePng(*out, *image, diag);
}

bool RunFoods(const Options& o, Diagnostics& diag) {
  const auto data = o.Require("data", diag), noto = o.Require("noto", diag), twemoji = o.Require("twemoji", diag),
             out = o.Require("out", diag);
  const auto size = o.PositiveInt("size", 256, diag);
  if (!data || !noto || !twemoji || !out || !size) return false;
  FoodPictureOptions options;
  options.data = *data;
  options.emojiFont = *noto;
  options.svgDir = *twemoji;
  options.resources = *out;
  options.size = *size;
  // The default picture lives with the authored art beside the food data unless given.
  const fs::path art = fs::path(*data).parent_path() / "art/FoodItems";
  // For --data content/foods.json this is content/art/FoodItems/Default.svg. It is derived from
  // the data path even when --drawings names another folder, so moving the drawings does not move
  // the default picture.
  options.defaultPicture = o.GetOr("default-picture", (art / "Default.svg").string());
  options.drawings = o.GetOr("drawings", art.string());
  return FoodPictureBuilder::Build(options, diag);
}

bool RunContactSheet(const Options& o, Diagnostics& diag) {
  const auto data = o.Require("data", diag), resources = o.Require("resources", diag), out = o.Require("out", diag);
  if (!data || !resources || !out) return false;
  ContactSheetOptions options;
  options.data = *data;
  options.resources = *resources;
  options.out = *out;
  options.font = o.GetOr("font", kDefaultLabelFont);
  // The same default folder as in RunFoods. The sheet marks drawn foods by looking here, so a
  // --drawings given to one command should be given to the other too.
  options.drawings = o.GetOr("drawings", (fs::path(*data).parent_path() / "art/FoodItems").string());
  return ContactSheet::Build(options, diag);
}

bool RunInterface(const Options& o, Diagnostics& diag) {
  const auto manifest = o.Require("manifest", diag), out = o.Require("out", diag);
  if (!manifest || !out) return false;
  InterfaceArtOptions options;
  options.manifest = *manifest;
  // Left empty when not given, which leaves the choice of folder to the builder.
  options.art = o.GetOr("art", "");
  options.resources = *out;
  return InterfaceArtBuilder::Build(options, diag);
}

bool RunInterfaceSheet(const Options& o, Diagnostics& diag) {
  const auto manifest = o.Require("manifest", diag), resources = o.Require("resources", diag),
             out = o.Require("out", diag);
  if (!manifest || !resources || !out) return false;
  InterfaceSheetOptions options;
  options.manifest = *manifest;
  options.resources = *resources;
  options.out = *out;
  options.font = o.GetOr("font", kDefaultLabelFont);
  return InterfaceSheet::Build(options, diag);
}

bool RunActivities(const Options& o, Diagnostics& diag) {
  const auto drawings = o.Require("drawings", diag), out = o.Require("out", diag);
  const auto size = o.PositiveInt("size", 256, diag);
  if (!drawings || !out || !size) return false;
  // The settings are filled by position, so the order here must follow the order of the fields in
  // the builder's options type.
  return ActivityArtBuilder::Build({*drawings, *out, *size}, diag);
}

bool RunActivitySheet(const Options& o, Diagnostics& diag) {
  const auto drawings = o.Require("drawings", diag), resources = o.Require("resources", diag),
             out = o.Require("out", diag);
  if (!drawings || !resources || !out) return false;
  // Tile size and column count have no command line option and keep the defaults of the struct.
  ActivitySheetOptions options;
  options.drawings = *drawings;
  options.resources = *resources;
  options.out = *out;
  options.font = o.GetOr("font", kDefaultLabelFont);
  return ActivitySheet::Build(options, diag);
}

bool RunSounds(const Options& o, Diagnostics& diag) {
  const auto out = o.Require("out", diag);
  // The path is dereferenced only when --out was given; otherwise Require has already reported it.
  return out && SoundBank::WriteAll(*out, diag);
}

}  // namespace

// This text is written by hand and not made from the command table in Run, so a changed option has
// to be changed in both places.
void CommandLine::PrintUsage(std::ostream& out) {
  out << "usage: plateful_assets COMMAND [--option value ...]\n"
         "  emoji          --font FONT --seq 1f34c [--size 256] --out X.png\n"
         "  svg            --in FILE.svg [--size 256] --out X.png\n"
         "  foods          --data foods.json --noto FONT --twemoji DIR [--default-picture FILE.svg]\n"
         "                 [--drawings DIR] [--size 256] --out RESOURCES_DIR\n"
         "  contact-sheet  --data foods.json --resources RESOURCES_DIR [--font FONT] [--drawings DIR]\n"
         "                 --out sheet.png\n"
         "  interface      --manifest manifest.json [--art DIR] --out RESOURCES_DIR\n"
         "  interface-sheet --manifest manifest.json --resources RESOURCES_DIR [--font FONT] --out sheet.png\n"
         "  activities     --drawings DIR [--size 256] --out RESOURCES_DIR\n"
         "  activity-sheet --drawings DIR --resources RESOURCES_DIR [--font FONT] --out sheet.png\n"
         "  sounds         --out RESOURCES_DIR/Audio\n";
}

// Handles help first, then looks for the command. Messages, including the usage text, go to the
// stream the caller passes in.
int CommandLine::Run(const std::vector<std::string>& args, std::ostream& messages) {
  struct Command {
    const char* name;
    // The names a command accepts, without the leading dashes. An option that its function reads
    // but that is not listed here is refused by Options::Parse before the function runs.
    std::set<std::string> options;
    bool (*run)(const Options&, Diagnostics&);
  };
  static const Command kCommands[] = {
      {"emoji", {"font", "seq", "size", "out"}, &RunEmoji},
      {"svg", {"in", "size", "out"}, &RunSvg},
      {"foods", {"data", "noto", "twemoji", "default-picture", "drawings", "size", "out"}, &RunFoods},
      {"contact-sheet", {"data", "resources", "font", "drawings", "out"}, &RunContactSheet},
      {"interface", {"manifest", "art", "out"}, &RunInterface},
      {"interface-sheet", {"manifest", "resources", "font", "out"}, &RunInterfaceSheet},
      {"activities", {"drawings", "size", "out"}, &RunActivities},
      {"activity-sheet", {"drawings", "resources", "font", "out"}, &RunActivitySheet},
      {"sounds", {"out"}, &RunSounds},
  };
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    PrintUsage(messages);
    // Asking for help is a success, while giving no arguments at all prints the same text but
    // counts as a usage mistake.
    return args.empty() ? kUsageError : 0;
  }
  for (const Command& c : kCommands) {
    if (args[0] != c.name) continue;
    Diagnostics diag(&messages);
    const std::optional<Options> options =
        Options::Parse(std::vector<std::string>(args.begin() + 1, args.end()), c.options, diag);
    if (!options) {
      PrintUsage(messages);
      return kUsageError;
    }
    // Missing required options and bad numbers are found in here, after parsing has succeeded, so
    // they end in exit code 1 and do not print the usage text.
    const bool ok = c.run(*options, diag);
    // Both conditions are needed: a builder may return true after reporting an error, and that
    // must still fail the command.
    return ok && diag.ErrorCount() == 0 ? 0 : 1;
  }
  messages << "plateful_assets: unknown command \"" << args[0] << "\"\n";
  PrintUsage(messages);
  return kUsageError;
}

}  // namespace assets
