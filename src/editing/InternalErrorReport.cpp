/*
 * Prepares the texts and the file path of an internal error report; sending and saving are left to
 * the caller. IsFromOutsideSource filters entries, Content joins the entry with its trace and
 * state, and EmailBody wraps that content with guidance and device details. MailtoLink then
 * escapes the body into a link of limited length, while NextReportFilePath picks a file name for a
 * saved report.
 */
#include "editing/InternalErrorReport.h"

#include <cstdlib>
#include <vector>

#include <fmt/format.h>

#include "engine/io/FileSystem.h"
#include "engine/io/Paths.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemInfo.h"
#include "framework/Language.h"
#include "framework/startup/Version.h"

namespace melodeck {

namespace {

// A text shorter than the prefix is compared whole, so it simply fails to match.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Splits at either line-break character and drops empty lines, so "a\r\nb" gives "a" and "b". The
// views point into the text and must not outlive it.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  // Runs one step past the end so that a last line without a break is still added.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
      if (i > start) lines.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return lines;
}

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

// Bytes from 0x80 up belong to non-ASCII characters, which can continue a folder name too.
bool IsNameCharacter(unsigned char c) { return IsUnreserved(c) || c >= 0x80; }

// The length of the UTF-8 sequence that starts with this byte; 1 for a stray byte.
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

}  // namespace

bool InternalErrorReport::IsFromOutsideSource(const std::string& message, const std::string& stackTrace) {
  for (const char* prefix : {"<RI.Hid>", "Screen position out of view frustum", "Invalid SceneHandle",
                             "Request error (error):"}) {
    if (StartsWith(message, prefix)) return true;
  }
  // The closing dot keeps longer names out: "engine.text.Foo" matches, "engine.textual.Foo" does
  // not.
  const std::string dotted = std::string(kTextRenderingNamespace) + ".";
  const std::string at = "at " + dotted;
  for (std::string_view line : Lines(stackTrace)) {
    if (line.find(at) != std::string_view::npos || StartsWith(line, dotted)) return true;
  }
  return false;
}

std::string InternalErrorReport::Content(engine::LogType type, const std::string& message,
                                         const std::string& stackTrace, const std::string& state) {
  // Replaced after joining, so the message, the trace and the state are all covered.
  return WithHomeFolderAsTilde(
      fmt::format("[{0}] {1}\n\n{2}\n\n{3}", engine::ToString(type), message, stackTrace, state));
}

std::string InternalErrorReport::EmailBody(const std::string& content, engine::LogType type) {
  std::string body = Language::Get("email-what-happened");
  body += "\n\n[";
  body += Language::Get("here");
  body += "]\n\n\n\n--- ";
  body += Language::Get("email-dont-change-after-this-point");
  body += " ---\n\nVersion: " + Version::AsString();
  body += "\nModel: " + engine::SystemInfo::deviceModel();
  body += "\nOS: " + engine::SystemInfo::operatingSystem();
  body += "\nPlatform: " + std::string(engine::Application::platform());
  body += "\n\n\n[" + std::string(engine::ToString(type)) + "]:\n";
  body += content;
  body += "\n" + std::string(35, '-') + "\n\n\n";
  return body;
}

std::string InternalErrorReport::EscapeUrl(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char ch : text) {
    // Plain char may be signed; the cast keeps bytes above 0x7F positive, so 0xC3 becomes "%C3".
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      escaped += ch;
    } else {
      escaped += fmt::format("%{:02X}", c);
    }
  }
  return escaped;
}

std::string InternalErrorReport::MailtoLink(const std::string& address, const std::string& body) {
  std::string link = "mailto:" + address + "?subject=" + EscapeUrl(kSubject) + "&body=";
  for (size_t i = 0; i < body.size();) {
    // Capped at the bytes that remain, in case the body ends inside a character.
    const size_t length = std::min(SequenceLength(static_cast<unsigned char>(body[i])), body.size() - i);
    const std::string piece = EscapeUrl(std::string_view(body).substr(i, length));
    // Whole characters only: a two-byte character takes six places once escaped, and with five
    // left the loop stops. Stopping rather than skipping keeps the link's body an unbroken
    // beginning of the text.
    if (link.size() + piece.size() > kMaxMailtoLength) break;
    link += piece;
    i += length;
  }
  return link;
}

std::string InternalErrorReport::WithHomeFolderAsTilde(std::string text) {
  const char* home = std::getenv("HOME");
  // Without HOME the folder is empty and the text comes back unchanged.
  return WithHomeFolderAsTilde(std::move(text), home != nullptr ? home : "");
}

std::string InternalErrorReport::WithHomeFolderAsTilde(std::string text, const std::string& home) {
  std::string folder = home;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // A home of "/" is left alone, or each slash before a non-name character would become "~".
  if (folder.empty() || folder == "/") return text;
  size_t pos = 0;
  while ((pos = text.find(folder, pos)) != std::string::npos) {
    // Only whole folder names: "/home/ann" is not the start of "/home/anna".
    const size_t end = pos + folder.size();
    if (end < text.size() && IsNameCharacter(static_cast<unsigned char>(text[end]))) {
      pos = end;
      continue;
    }
    text.replace(pos, folder.size(), "~");
    // Continues after the inserted "~": "/home/ann/a.txt" becomes "~/a.txt".
    pos += 1;
  }
  return text;
}

std::filesystem::path InternalErrorReport::NextReportFilePath() {
  const std::filesystem::path folder = engine::Paths::persistentDataPath() / kReportsFolder;
  std::filesystem::path path;
  // Takes the lowest free number, so with 1 and 3 present it gives 2. Nothing is created here, so
  // a second call before the file is written returns the same path.
  for (int n = 1; n <= kMaxReportFiles; ++n) {
    path = folder / ("internal-error-report-" + std::to_string(n) + ".txt");
    if (!engine::FileSystem::Exists(path)) break;
  }
  return path;
}

}  // namespace melodeck
