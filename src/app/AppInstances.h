#pragma once

#include "app/projects/ScoreProjectSceneController.h"
#include "editing/EditingInstances.h"
#include "engine/io/Paths.h"
#include "framework/FrameworkInstances.h"
#include "score/projects/ProjectStoreInstances.h"

namespace melodeck {

// Everything the static facades forward to during a run, owned by the running app.
class AppInstances {
 public:
  AppInstances() = default;
  AppInstances(const AppInstances&) = delete;
  AppInstances& operator=(const AppInstances&) = delete;

 private:
  engine::Paths::Scope paths_;
  FrameworkInstances framework_;
  ProjectStoreInstances projectStore_;
  EditingInstances editing_;
  decltype(ScoreProjectSceneController::sortType)::Scope projectsSortType_;
  decltype(ScoreProjectSceneController::isReverseSort)::Scope projectsReverseSort_;
};

}  // namespace melodeck
