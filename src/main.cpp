/*
 * Parses the command line and hands it to the app: bad arguments print the error and usage to
 * stderr and return 2, help returns 0, otherwise Run decides.
 */
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/MelodeckApp.h"

int main(int argc, char** argv) {
  melodeck::CommandLine options;
  try {
    options = melodeck::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "melodeck: %s\n%s", e.what(), melodeck::CommandLine::Usage());
    return 2;
  }
  if (options.help) {
    std::fputs(melodeck::CommandLine::Usage(), stdout);
    return 0;
  }
  return melodeck::MelodeckApp::Run(options);
}
