/*
 * Sets up an engine with the editor scene and installs scores in it. The constructor works in
 * order: log sink and folders come before the engine, then templates, persistent objects, settings
 * and language, and the scene is built last. OpenScore loads, imports or makes a score through the
 * scene's Melodeck object, and score() reads it back through the ScoreObject. The destructor takes
 * the engine down first and clears the shared state after it.
 */
#include "devtools/EditorSession.h"

#include "devtools/input/InputReplayDriver.h"
#include "editing/EditingTemplates.h"
#include "editing/UndoSystem.h"
#include "editing/dialogs/EditingDialogTemplates.h"
#include "editor/Melodeck.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/tween/Tweens.h"
#include "framework/Language.h"
#include "framework/dialogs/Dialog.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/input/PointerInput.h"
#include "framework/scenes/PersistentTemplates.h"
#include "framework/screen/ScreenManager.h"
#include "framework/settings/UserSettings.h"
#include "io/ScoreFormats.h"
#include "io/common/FileSystemPathWrapper.h"
#include "score/ModelLog.h"
#include "score/SaveLoad.h"
#include "sheet/ScoreObject.h"

namespace melodeck {

namespace {

engine::EngineOptions EngineOptionsFor(const EditorSession::Options& options) {
  engine::EngineOptions engineOptions;
  engineOptions.width = options.width;
  engineOptions.height = options.height;
  // The time step is that of recorded input, so runs and replays advance time alike.
  engineOptions.fixedDeltaTime = InputReplayDriver::kFrameTime;
  return engineOptions;
}

}  // namespace

EditorSession::EditorSession(Options options) {
  // The process may have run a session before: the statics of dialogs, screen and pointer start anew.
  Dialog::ResetForTests();
  ScreenManager::ResetForTests();
  PointerInput::ResetForTests();
  // Model errors forwarded here become log errors, which is how LoggedErrors gets to see them.
  ModelLog::SetSink([](ModelLogLevel level, const std::string& message) {
    switch (level) {
      case ModelLogLevel::Info: engine::Debug::Log(message); break;
      case ModelLogLevel::Warning: engine::Debug::LogWarning(message); break;
      case ModelLogLevel::Error: engine::Debug::LogError(message); break;
    }
  });
  // The folders are set before the engine is created, so they already hold while it starts.
  if (options.dataDir) engine::Paths::SetPersistentDataPath(*options.dataDir);
  if (options.cacheDir) engine::Paths::SetTemporaryCachePath(*options.cacheDir);
  engine_ = std::make_unique<engine::Engine>(EngineOptionsFor(options));
  if (options.software) {
    engine::RenderSystem::Get().SetBackend(engine::SdlRenderBackend::CreateSoftware(options.width, options.height));
  }
  engine::Tweens::Init();
  DialogTemplates::Register();
  EditingDialogTemplates::Register();
  EditingTemplates::Register();
  PersistentTemplates::Register();
  {
    engine::ConstructionScope scope;
    engine::Templates::Instantiate(PersistentTemplates::EventSystemPath);
    engine::Templates::Instantiate(PersistentTemplates::ApplicationPath);
  }
  UserSettings::Active = UserSettings::GetDefault();
  UserSettings::Active->UniqueEvents.insert(Melodeck::kQuickStartEvent);
  Language::Load(options.zone, true);
  MelodeckScene::Options sceneOptions;
  sceneOptions.audio = false;
  parts_ = MelodeckScene::Build(sceneOptions);
}

EditorSession::~EditorSession() {
  // Left to the members' own order, parts_ would go first and the engine only after the resets
  // below. Resetting it here lets those run once the engine is gone, while instances_, declared
  // first, still outlives it.
  engine_.reset();
  Dialog::ResetForTests();
  engine::Tweens::Reset();
  ModelLog::SetSink({});
}

void EditorSession::OpenScore(const std::optional<std::filesystem::path>& path) {
  engine_->Step();
  Melodeck& melodeck = *parts_.melodeck;
  // The extension is compared exactly, so a file ending in .OTTAVEL goes to the importers instead
  // of SaveLoad.
  if (!path) {
    melodeck.ImportTestScore();
  } else if (path->extension() == ".ottavel") {
    melodeck.CreateScore(SaveLoad::LoadScore(*path));
    UndoSystem::SetLastSaveIndex(0);
  } else {
    const FileSystemPathWrapper file(path->string());
    melodeck.CreateScoreAfterImport(ScoreFormats::Import(file), file);
  }
  engine_->Step();
}

// Looked up anew at each call, so a reference fetched before OpenScore should be fetched again
// after it.
Score& EditorSession::score() const { return *parts_.scoreObject->Score; }

bool EditorSession::SaveScreenshot(const std::filesystem::path& file) const {
  return engine::Screenshot::SavePng(file, engine::RenderSystem::Get().ReadPixels(nullptr));
}

}  // namespace melodeck
