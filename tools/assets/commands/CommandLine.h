#pragma once
// The subcommands of plateful_assets:
//   emoji          --font FONT --seq 1f34c [--size 256] --out X.png
//   svg            --in FILE.svg [--size 256] --out X.png
//   foods          --data foods.json --noto FONT --twemoji DIR [--default-picture FILE.svg]
//                  [--size 256] --out RESOURCES_DIR
//   contact-sheet  --data foods.json --resources RESOURCES_DIR [--font FONT] --out sheet.png
//   interface      --manifest manifest.json [--art DIR] --out RESOURCES_DIR
//                  (the drawings are <art>/<Folder>/<Alt>/<Name>.svg; --art defaults to the
//                  manifest's folder)
//   interface-sheet --manifest manifest.json --resources RESOURCES_DIR [--font FONT] --out sheet.png
//   activities     --drawings DIR [--size 256] --out RESOURCES_DIR
//   activity-sheet --drawings DIR --resources RESOURCES_DIR [--font FONT] --out sheet.png
//   sounds         --out RESOURCES_DIR/Audio
// Exit code 0 on success (warnings allowed), 1 on errors, 2 on a usage mistake.

#include <iosfwd>
#include <string>
#include <vector>

namespace assets {

class CommandLine {
 public:
  static int Run(const std::vector<std::string>& args, std::ostream& messages);
  static void PrintUsage(std::ostream& out);
};

}  // namespace assets
