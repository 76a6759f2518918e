#include "EditorRunCommand.h"

#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "ToolUsageError.h"
#include "devtools/input/InputFramesSerializer.h"
#include "devtools/input/InputReplayDriver.h"
#include "editing/EditingInstances.h"
#include "editing/EditingTemplates.h"
#include "editing/UndoSystem.h"
#include "editing/dialogs/EditingDialogTemplates.h"
#include "editor/Melodeck.h"
#include "editor/MelodeckScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderBackend.h"
#include "framework/FrameworkInstances.h"
#include "framework/Language.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/scenes/PersistentTemplates.h"
#include "framework/settings/UserSettings.h"
#include "io/ScoreFormats.h"
#include "io/common/FileSystemPathWrapper.h"
#include "score/SaveLoad.h"
#include "score/projects/ProjectStoreInstances.h"
#include "sheet/ScoreObject.h"

namespace melodeck {

namespace {

struct Arguments {
  std::string score;
  std::optional<std::string> input, save, screenshot;
  int width = 1280, height = 800;
};

std::pair<int, int> WindowSize(const std::string& text) {
  const size_t x = text.find('x');
  try {
    size_t used = 0;
    const int w = std::stoi(text.substr(0, x), &used);
    if (x == std::string::npos || used != x) throw std::invalid_argument(text);
    const std::string rest = text.substr(x + 1);
    const int h = std::stoi(rest, &used);
    if (used != rest.size() || w < 160 || h < 160 || w > 16384 || h > 16384) throw std::invalid_argument(text);
    return {w, h};
  } catch (const std::exception&) {
    throw ToolUsageError("--window needs WIDTHxHEIGHT, each from 160 to 16384 pixels");
  }
}

Arguments Parse(const std::vector<std::string>& args) {
  if (args.empty()) throw ToolUsageError("editor run needs SCORE");
  Arguments a;
  a.score = args[0];
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (i + 1 >= args.size()) throw ToolUsageError(name + " needs a value");
    const std::string& value = args[++i];
    if (name == "--input") a.input = value;
    else if (name == "--save") a.save = value;
    else if (name == "--screenshot") a.screenshot = value;
    else if (name == "--window") std::tie(a.width, a.height) = WindowSize(value);
    else throw ToolUsageError("unknown editor run option " + name);
  }
  return a;
}

bool IsScoreFile(const std::string& path) { return path.size() >= 8 && path.compare(path.size() - 8, 8, ".ottavel") == 0; }

}  // namespace

int EditorRunCommand::Run(const std::vector<std::string>& args, std::ostream& out) {
  const Arguments a = Parse(args);
  // Read first, so that a bad file stops before anything runs.
  auto frames = std::make_shared<InputFrames>();
  if (a.input) *frames = InputFramesSerializer::Read(*a.input);

  FrameworkInstances framework;
  ProjectStoreInstances projectStore;
  EditingInstances editing;
  engine::EngineOptions options;
  options.width = a.width;
  options.height = a.height;
  options.fixedDeltaTime = InputReplayDriver::kFrameTime;
  engine::Engine engine(options);
  engine::RenderSystem::Get().SetBackend(engine::SdlRenderBackend::CreateSoftware(a.width, a.height));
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
  Language::Load(LanguageZone::en_gb, true);
  MelodeckScene::Options sceneOptions;
  sceneOptions.audio = false;
  const MelodeckScene::Parts parts = MelodeckScene::Build(sceneOptions);
  engine.Step();
  Melodeck& melodeck = *parts.melodeck;
  if (IsScoreFile(a.score)) {
    melodeck.CreateScore(SaveLoad::LoadScore(a.score));
    UndoSystem::SetLastSaveIndex(0);
  } else {
    melodeck.CreateScoreAfterImport(ScoreFormats::Import(FileSystemPathWrapper(a.score)), FileSystemPathWrapper(a.score));
  }
  engine.Step();
  int replayed = 0;
  {
    InputReplayDriver driver(frames);
    replayed = driver.RunToEnd(engine);
  }
  engine.Step();
  if (a.save) SaveLoad::SaveScore(*parts.scoreObject->Score, *a.save);
  if (a.screenshot && !engine::Screenshot::SavePng(*a.screenshot, engine::RenderSystem::Get().ReadPixels(nullptr))) {
    throw std::runtime_error("cannot write " + *a.screenshot);
  }
  out << replayed << " frames replayed\n";
  return 0;
}

}  // namespace melodeck
