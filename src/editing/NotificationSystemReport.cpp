/*
 * Reacts to the log callback that the notification system registers, and offers the user one error
 * report. The first error or exception entry on the main thread is combined with the editor's
 * state into a text. Depending on whether a support address is set, confirming the dialog mails
 * that text or saves it to a file. Either way the user is then told to leave and reenter the
 * score.
 */
#include <exception>
#include <filesystem>
#include <string>

#include "editing/InternalErrorDialog.h"
#include "editing/InternalErrorReport.h"
#include "editing/InternalErrorReportConfiguration.h"
#include "editing/MessageFormat.h"
#include "editing/NotificationSystem.h"
#include "engine/io/FileSystem.h"
#include "engine/log/Debug.h"
#include "engine/platform/Application.h"
#include "framework/Language.h"
#include "framework/dialogs/InformationDialog.h"

namespace melodeck {

namespace {

void ShowExitAndReenter(const std::string& before = {}) {
  std::string text = Language::Get("internal-error-exit-and-reenter-score");
  // The optional first paragraph carries the news that saving failed.
  if (!before.empty()) text = before + "\n\n" + text;
  InformationDialog::Create(text);
}

void SendEmail(const std::string& address, const std::string& content, engine::LogType type) {
  const std::string link = InternalErrorReport::MailtoLink(address, InternalErrorReport::EmailBody(content, type));
  // A warning rather than an error, which OnLogMessageReceived would take for something to report.
  if (!engine::Application::OpenURL(link)) engine::Debug::LogWarning("The mail link of the error report was not opened");
}

// Writes the report; false (and a warning) when the file cannot be written.
bool SaveReport(const std::filesystem::path& path, const std::string& content, engine::LogType type) {
  try {
    // The folder may not exist before the first report.
    engine::FileSystem::CreateDirectories(path.parent_path());
    engine::FileSystem::WriteAllTextAtomic(path, InternalErrorReport::EmailBody(content, type));
    return true;
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("The error report was not saved: ") + e.what());
    return false;
  }
}

}  // namespace

void NotificationSystem::OnLogMessageReceived(const std::string& logString, const std::string& stackTrace,
                                              engine::LogType type) {
  // The log calls back on the thread that wrote the entry; the report belongs to the main thread.
  if (std::this_thread::get_id() != mainThread_) return;
  if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
  if (!doReportErrors_) return;
  // Cleared before the work below, so an error logged while the report is being built cannot start
  // another one.
  doReportErrors_ = false;
  if (InternalErrorReport::IsFromOutsideSource(logString, stackTrace)) return;

  std::string state;
  // The state provider may itself fail after an error; its message then takes the place of the
  // state.
  try {
    if (userActionsState) state = userActionsState();
  } catch (const std::exception& e) {
    state = std::string("[extra info unavailable due to error]\n\n") + e.what();
  }
  const std::string content = InternalErrorReport::Content(type, logString, stackTrace, state);

  const std::string address = InternalErrorReportConfiguration::supportAddress();
  std::string question;
  Dialog::Action onConfirm;
  if (!address.empty()) {
    question = Language::Get("question-internal-error-send-email");
    // Captures copies, as the action runs after this function has returned.
    onConfirm = [address, content, type] {
      SendEmail(address, content, type);
      ShowExitAndReenter();
    };
  } else {
    // Chosen now, so the question names the same file that confirming writes.
    const std::filesystem::path path = InternalErrorReport::NextReportFilePath();
    question = MessageFormat::Format(Language::Get("question-internal-error-save-report"),
                                     InternalErrorReport::WithHomeFolderAsTilde(path.string()));
    onConfirm = [path, content, type] {
      // An empty string stands for success and adds nothing to the closing message.
      ShowExitAndReenter(SaveReport(path, content, type) ? std::string()
                                                          : Language::Get("msg-internal-error-report-not-saved"));
    };
  }
  InternalErrorDialog::Create(Language::Get("title-internal-error"), question, content, onConfirm,
                              [] { ShowExitAndReenter(); });
}

}  // namespace melodeck
