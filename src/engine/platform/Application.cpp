#include "engine/platform/Application.h"

#include <map>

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
  auto handlers = S().wantsToQuit;
  for (auto& [id, handler] : handlers) {
    if (!handler()) return;
  }
  Quit();
}

bool Application::isQuitting() { return S().quitting; }

int Application::AddWantsToQuit(std::function<bool()> handler) {
  int id = S().nextId++;
  S().wantsToQuit.emplace(id, std::move(handler));
  return id;
}

void Application::RemoveWantsToQuit(int id) { S().wantsToQuit.erase(id); }
bool Application::isFocused() { return S().focused; }
void Application::SetFocused(bool focused) { S().focused = focused; }
void Application::Reset() { S() = AppState{}; }

}  // namespace engine
