#include <benchmark/benchmark.h>

#include <string>

#include "editing/dialogs/EditingDialogTemplates.h"
#include "editor/help/HelpController.h"
#include "editor/help/HelpDialog.h"
#include "editor/help/HelpPools.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/Language.h"
#include "framework/dialogs/Dialog.h"
#include "framework/dialogs/DialogTemplates.h"
#include "framework/input/InputContextManager.h"
#include "framework/screen/ScreenManager.h"

using namespace melodeck;

namespace {

// One search over the whole help sheet in the open browser: the matches in every section's
// title and body, their highlight rectangles, the sections expanded or collapsed and the
// counter. A frame at 60 Hz lasts 16.7 ms.
void HelpSearchOverTheWholeSheet(benchmark::State& state) {
  engine::Engine engine;
  engine::RenderSystem::Get().SetBackend(engine::SdlRenderBackend::CreateSoftware(1280, 800));
  Dialog::ResetForTests();
  InputContextManager::ResetForTests();
  HelpPools::Reset();
  DialogTemplates::Register();
  EditingDialogTemplates::Register();
  HelpDialog::RegisterTemplates();
  engine::GameObject::Create("[Application]")->AddComponent<InputContextManager>();
  engine.BeginConstruction();
  engine::GameObject::Create("Screen Manager")->AddComponent<ScreenManager>();
  engine::GameObject::CreateWith<engine::RectTransform>("Editor")->AddComponent<engine::Canvas>();
  engine.EndConstruction();
  Language::Load(LanguageZone::en_gb, true);
  HelpDialog* dialog = HelpDialog::Create({}, {});
  for (int i = 0; i < 40; ++i) engine.Step();
  HelpController& browser = *dialog->Controller();
  // A word on most lines, so nearly every section takes part.
  const std::string text = "the";
  int hits = 0;
  for (auto _ : state) {
    hits = browser.SearchNow(text);
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits"] = hits;
  Dialog::ResetForTests();
  HelpPools::Reset();
}
BENCHMARK(HelpSearchOverTheWholeSheet)->Unit(benchmark::kMillisecond);

}  // namespace
