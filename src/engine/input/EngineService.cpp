#include "engine/input/EngineService.h"

#include "engine/core/Time.h"
#include "engine/input/EngineServiceRuntime.h"
#include "engine/platform/Application.h"

namespace engine {

IEngineService& EngineService::Impl() {
  if (!Implementation) Implementation = std::make_unique<EngineServiceRuntime>();
  return *Implementation;
}

EngineService::WaitForSeconds::WaitForSeconds(float duration_) : duration(duration_), startTime(EngineService::time()) {}

// Within the time tolerance the wait is over, so frame times that add up to the duration
// only up to float rounding end it on that frame.
bool EngineService::WaitForSeconds::keepWaiting() {
  return EngineService::time() - startTime < duration - Time::Tolerance;
}

void EngineUtils::ExitApplication() { Application::Quit(); }

}  // namespace engine
