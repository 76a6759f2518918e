#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace melodeck {

// The harness's commands. Each writes its result to `out` and returns the process exit code;
// failures throw and are reported by main.
class ToolCommands {
 public:
  static int Run(const std::vector<std::string>& args, std::ostream& out);
  [[nodiscard]] static const char* Usage();

 private:
  static int ScoreDumpCommand(const std::string& file, std::ostream& out);
  static int ScoreResaveCommand(const std::string& in, const std::string& outFile, std::ostream& out);
  static int ImportCommand(const std::string& file, const std::string& outFile, std::ostream& out);
  static int ExportCommand(const std::string& file, const std::string& outFile, std::ostream& out);
  static int ProjectNewCommand(const std::string& title, std::ostream& out);
  static int ProjectListCommand(std::ostream& out);
  static int SettingsDefaultsCommand(std::ostream& out);
  static int InputPrintCommand(const std::string& file, std::ostream& out);
};

}  // namespace melodeck
