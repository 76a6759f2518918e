/*
 * Holds process-wide quit and focus state and opens web or mail links through an external program.
 * A requested quit passes through the registered handlers, while Quit sets the flag directly.
 * OpenURL checks the address first, then hands an argument list to the custom launcher if one is
 * set, or else to a spawned process.
 */
#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <map>
#include <thread>

#include "engine/log/Debug.h"

extern char** environ;

namespace engine {

namespace {
struct AppState {
  bool quitting = false;
  bool focused = true;
  std::map<int, std::function<bool()>> wantsToQuit;
  int nextId = 1;
};
AppState& S() {
  static AppState s;
  return s;
}
}  // namespace

void Application::Quit() { S().quitting = true; }

void Application::RequestQuit() {
  // Iterates over a copy, so a handler may add or remove handlers, itself included, without
  // invalidating the loop. They run in ascending id order, and the first refusal ends the request.
  auto handlers = S().wantsToQuit;
  for (auto& [id, handler] : handlers) {
    if (!handler()) return;
  }
  Quit();
}

bool Application::isQuitting() { return S().quitting; }

void Application::ResetForTests() { S().quitting = false; }

int Application::AddWantsToQuit(std::function<bool()> handler) {
  int id = S().nextId++;
  S().wantsToQuit.emplace(id, std::move(handler));
  return id;
}

void Application::RemoveWantsToQuit(int id) { S().wantsToQuit.erase(id); }

namespace {

Application::Launcher& CustomLauncher() {
  static Application::Launcher launcher;
  return launcher;
}

bool Spawn(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // The pointers borrow from args, which must stay alive and unchanged until the spawn call
  // returns.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  // Reap the handler when it exits.
  std::thread([pid] {
    // Waiting on a detached thread keeps the caller from blocking while still leaving no zombie
    // process behind.
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace

bool Application::IsOpenableUrl(std::string_view url) {
  size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    // The cast matters because isalnum and tolower are undefined for negative char values.
    auto c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    scheme.push_back(static_cast<char>(std::tolower(c)));
  }
  for (char ch : url) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f) return false;
  }
  std::string_view rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.substr(0, 2) == "//";
  if (scheme == "mailto") return !rest.empty();
  return false;
}

bool Application::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Debug::LogWarning("Refused to open the address '" + url + "': only http, https and mailto links are opened");
    return false;
  }
  std::vector<std::string> argv{"xdg-open", url};
  bool started = CustomLauncher() ? CustomLauncher()(argv) : Spawn(argv);
  if (!started) Debug::LogWarning("Could not open the address '" + url + "'");
  return started;
}

void Application::SetLauncher(Launcher launcher) { CustomLauncher() = std::move(launcher); }
bool Application::isFocused() { return S().focused; }
void Application::SetFocused(bool focused) { S().focused = focused; }
// Also drops the quit handlers and restarts ids at 1; the launcher lives in its own static and is
// kept.
void Application::Reset() { S() = AppState{}; }

}  // namespace engine
