#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/log/LogType.h"

namespace melodeck {

// The texts of the internal-error report: which log entries it ignores, its content, the e-mail
// body and link, and the text file it is saved to when no support address is set.
class InternalErrorReport {
 public:
  static constexpr const char* kSubject = "Ottavel Melodeck - Internal Error Report";
  // Longest mail link handed to the desktop's handler; a longer body is cut.
  static constexpr size_t kMaxMailtoLength = 16000;
  static constexpr const char* kReportsFolder = "Error reports";
  // Past this many reports the last file is written over.
  static constexpr int kMaxReportFiles = 9999;
  // The namespace of the text rendering whose errors are not the editor's.
  static constexpr const char* kTextRenderingNamespace = "engine.text";

  // True for entries from outside the editor's code: engine messages with known prefixes, and
  // stack traces through the text rendering.
  [[nodiscard]] static bool IsFromOutsideSource(const std::string& message, const std::string& stackTrace);
  // "[type] message", the stack trace and the interaction state, with the home folder as "~".
  [[nodiscard]] static std::string Content(engine::LogType type, const std::string& message,
                                           const std::string& stackTrace, const std::string& state);
  // The guidance, the version and device lines and the content.
  [[nodiscard]] static std::string EmailBody(const std::string& content, engine::LogType type);
  // Every byte outside the unreserved URL characters as %XX (a blank as %20).
  [[nodiscard]] static std::string EscapeUrl(std::string_view text);
  // "mailto:address?subject=...&body=...", the body cut on a character boundary so that the
  // link stays within kMaxMailtoLength.
  [[nodiscard]] static std::string MailtoLink(const std::string& address, const std::string& body);
  // Every occurrence of the home folder as "~".
  [[nodiscard]] static std::string WithHomeFolderAsTilde(std::string text);
  [[nodiscard]] static std::string WithHomeFolderAsTilde(std::string text, const std::string& home);
  // The first free "Error reports/internal-error-report-N.txt" in the data folder.
  [[nodiscard]] static std::filesystem::path NextReportFilePath();
};

}  // namespace melodeck
