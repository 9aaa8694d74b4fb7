// plateful_foodmasks: the build step that makes the food pictures' data the game reads during
// play. For every food of the data file and both art sets it writes the mask next to the food's
// picture in the resource folder and collects the fill lookups into one catalog file.
//
//   plateful_foodmasks --data Resources/FoodDatas/foods.json --resources Resources
//                      --out Resources/FoodDatas/fill_lookups.json

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/io/Debug.h"
#include "engine/io/DiagnosticsRouting.h"
#include "game/food/FoodDataFile.h"
#include "game/food/FoodSpriteBuilder.h"

namespace {

void PrintUsage() {
  std::fputs("Usage: plateful_foodmasks --data FOODS_JSON --resources RESOURCE_DIR --out CATALOG_JSON\n", stderr);
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path data, resources, out;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--data" || arg == "--resources" || arg == "--out") && i + 1 < argc) {
      (arg == "--data" ? data : arg == "--resources" ? resources : out) = argv[++i];
    } else if (arg == "--help" || arg == "-h") {
      PrintUsage();
      return 0;
    } else {
      std::fprintf(stderr, "plateful_foodmasks: unknown option '%s'\n", arg.c_str());
      PrintUsage();
      return 2;
    }
  }
  if (data.empty() || resources.empty() || out.empty()) {
    PrintUsage();
    return 2;
  }
  engine::RouteDiagnosticsToDebugLog();

  const auto foods = plateful::FoodDataFile::Read(data);
  if (foods.empty()) {
    std::fprintf(stderr, "plateful_foodmasks: no foods in %s\n", data.string().c_str());
    return 1;
  }
  plateful::FoodSpriteBuilder::Summary summary;
  const engine::Status written = plateful::FoodSpriteBuilder::BuildAll(resources, foods, out, summary);
  if (!written) {
    std::fprintf(stderr, "plateful_foodmasks: cannot write %s: %s\n", out.string().c_str(), written.message().c_str());
    return 1;
  }
  std::printf("plateful_foodmasks: %d foods, %d pictures drawn with the default picture, %d failed\n", summary.foods,
              summary.missingPictures, summary.failures);
  return summary.failures == 0 ? 0 : 1;
}
