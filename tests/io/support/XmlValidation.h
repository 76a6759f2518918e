/*
 * Passes a list of written files to one xmllint run through the shell and turns the exit status
 * into a gtest result, with xmllint's own output as the failure text. The public checks differ
 * only in the schema they name. They do not test for the tool or the schemas themselves, so
 * Available has to be asked first.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "io/support/IoTestSupport.h"

// Validation of written files against the MusicXML schema of the shared test data, with xmllint.
namespace io_test {

class XmlValidation {
 public:
  [[nodiscard]] static std::filesystem::path SchemaDir() {
    const std::filesystem::path root = TestDataDir();
    // An empty root is handed back as it is, not joined into a relative path, so that Available
    // can recognise it with empty().
    return root.empty() ? root : root / "musicxml-schema" / "schema";
  }

  [[nodiscard]] static bool Available() {
    return !SchemaDir().empty() && std::filesystem::exists(SchemaDir() / "musicxml.xsd") &&
           std::system("command -v xmllint > /dev/null 2>&1") == 0;
  }

  [[nodiscard]] static ::testing::AssertionResult ValidatesAsMusicXml(const std::vector<std::filesystem::path>& files) {
    return Validates(files, "musicxml.xsd");
  }

  [[nodiscard]] static ::testing::AssertionResult ValidatesAsContainer(const std::vector<std::filesystem::path>& files) {
    return Validates(files, "container.xsd");
  }

 private:
  static std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

  static ::testing::AssertionResult Validates(const std::vector<std::filesystem::path>& files, const char* schema) {
    if (files.empty()) return ::testing::AssertionSuccess();
    // The log goes beside the first file, and a later call for the same folder overwrites it.
    const std::filesystem::path log = files.front().parent_path() / "xmllint.log";
    // With --nonet nothing is fetched from the network, so schema imports have to resolve locally,
    // through the catalog.
    std::string command = "XML_CATALOG_FILES=" + Quoted(SchemaDir() / "catalog.xml") + " xmllint --noout --nonet --schema " +
                          Quoted(SchemaDir() / schema);
    for (const std::filesystem::path& file : files) command += " " + Quoted(file);
    command += " > " + Quoted(log) + " 2>&1";
    if (std::system(command.c_str()) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ReadFile(log);
  }
};

}  // namespace io_test
