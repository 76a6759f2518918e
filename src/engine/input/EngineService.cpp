#include "engine/input/EngineService.h"

#include "engine/input/EngineServiceRuntime.h"
#include "engine/platform/Application.h"

namespace engine {

IEngineService& EngineService::Impl() {
  if (!Implementation) Implementation = std::make_unique<EngineServiceRuntime>();
  return *Implementation;
}

EngineService::WaitForSeconds::WaitForSeconds(float duration_) : duration(duration_), startTime(EngineService::time()) {}

bool EngineService::WaitForSeconds::keepWaiting() { return EngineService::time() - startTime < duration; }

void EngineUtils::ExitApplication() { Application::Quit(); }

}  // namespace engine
