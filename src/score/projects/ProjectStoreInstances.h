#pragma once

#include "score/projects/ScoreProjectManager.h"
#include "score/settings/ScoreSettings.h"

namespace melodeck {

// The instances behind the project store's static facades (the projects' root folder, the active
// display settings), fresh and installed while this lives. The application object owns one; a
// test fixture makes its own.
class ProjectStoreInstances {
 public:
  ProjectStoreInstances() = default;
  ProjectStoreInstances(const ProjectStoreInstances&) = delete;
  ProjectStoreInstances& operator=(const ProjectStoreInstances&) = delete;

 private:
  ScoreProjectManager::Scope root_;
  decltype(ScoreSettings::Active)::Scope displaySettings_;
};

}  // namespace melodeck
