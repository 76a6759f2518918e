// melodeck-tool: headless checks of scores, projects and settings.
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ToolCommands.h"
#include "ToolUsageError.h"
#include "io/common/ReportedFailureException.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // A bare call prints the same usage text as --help but exits with 2, so a script that passes no
  // command sees an error.
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    std::cout << melodeck::ToolCommands::Usage();
    return args.empty() ? 2 : 0;
  }
  try {
    // Handlers are tried in order: ToolUsageError is a std::runtime_error, so the std::exception
    // handler must stay last or bad command lines would exit with 1 and no usage text.
    return melodeck::ToolCommands::Run(args, std::cout);
  } catch (const melodeck::ToolUsageError& e) {
    // Usage goes to stderr here, keeping stdout for results.
    std::cerr << "melodeck-tool: " << e.what() << "\n" << melodeck::ToolCommands::Usage();
    return 2;
  } catch (const melodeck::ReportedFailureException& e) {
    // The user's message, then what lies behind it where that says more.
    std::cerr << "melodeck-tool: " << e.what() << "\n";
    if (!e.Cause().empty() && e.Cause() != e.what()) std::cerr << "melodeck-tool: cause: " << e.Cause() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << "melodeck-tool: " << e.what() << "\n";
    return 1;
  }
}
