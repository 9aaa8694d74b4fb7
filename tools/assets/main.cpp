// plateful_assets: builds the game's food pictures, interface art, contact sheets and sounds. See CommandLine.h.

#include <iostream>
#include <string>
#include <vector>

#include "tools/assets/commands/CommandLine.h"

int main(int argc, char** argv) {
  return assets::CommandLine::Run(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
}
