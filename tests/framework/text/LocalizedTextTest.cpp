/*
 * Checks how texts follow the loaded language and how fonts are swapped to draw it. LocalizedText,
 * LocalizedComplexText and LocalizedOnOffTooltip turn ids into the content of a text or a button's
 * tooltip. FontFallbackMaster reorders the fallback tables of shared font assets when the language
 * changes, and FontFallbackWorker puts the resulting chain into a text's settings. Components are
 * created between BeginConstruction and EndConstruction, so that their fields are set before their
 * creation hooks run. The language is process-wide, so the fixture loads English before and after
 * each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/text/TextRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Language.h"
#include "framework/text/FontFallbackMaster.h"
#include "framework/text/FontFallbackWorker.h"
#include "framework/text/LocalizedComplexText.h"
#include "framework/text/LocalizedOnOffTooltip.h"
#include "framework/text/LocalizedText.h"
#include "framework/ui/AwesomeToggle.h"
#include "framework/ui/ButtonAddons.h"
#include "framework/ui/WidgetTestSupport.h"
#include "support/TestEnvironment.h"

using namespace melodeck;

namespace {

class LocalizedTextTest : public ::testing::Test {
 protected:
  LocalizedTextTest() { Language::Load(LanguageZone::en_gb, true); }
  // The body of a destructor runs before the members are destroyed, so components still alive in w
  // hear this load as well.
  ~LocalizedTextTest() override { Language::Load(LanguageZone::en_gb, true); }

  // A component on a fresh UI object with a text, set up before its creation hook runs.
  template <class T, class F>
  T* Make(F&& setup, bool withText = true) {
    // The text is added before T, and setup runs inside the bracket, because the creation hook
    // already uses both: a LocalizedText with the ID "yes" shows its string as soon as Make
    // returns, without another language load.
    engine::Engine::Instance().BeginConstruction();
    auto& rect = w.ui.Rect("label", 0, 0, 200, 40);
    if (withText) rect.gameObject().AddComponent<engine::Text>();
    T* c = rect.gameObject().AddComponent<T>();
    setup(*c);
    engine::Engine::Instance().EndConstruction();
    return c;
  }
  // Needs an object with a Text on it, so it does not fit one made with withText = false.
  static std::string Shown(const engine::Component& c) { return c.gameObject().GetComponent<engine::Text>()->text(); }

  widget_test::WidgetFixture w;
};

TEST_F(LocalizedTextTest, TextsFollowTheLanguage) {
  auto* yes = Make<LocalizedText>([](LocalizedText& t) { t.ID = "yes"; });
  auto* complex = Make<LocalizedComplexText>([](LocalizedComplexText& t) {
    // Fragments are joined in order and only the LocalizedID one is looked up: in Chinese "ok"
    // becomes 确定, while " (3)" keeps its characters and its leading space.
    t.fragments = {{LocalizedComplexText::FragmentType::LocalizedID, "ok"}, {LocalizedComplexText::FragmentType::String, " (3)"}};
  });
  EXPECT_EQ(Shown(*yes), Language::Get("yes"));
  EXPECT_EQ(Shown(*complex), Language::Get("ok") + " (3)");
  Language::Load(LanguageZone::zh_cn);
  EXPECT_EQ(Shown(*yes), "是");
  EXPECT_EQ(Shown(*complex), "确定 (3)");
  // A new ID shows at once in the current language; no load is needed.
  yes->SetID("no");
  EXPECT_EQ(Shown(*yes), "否");
  EXPECT_EQ(yes->GetID(), "no");

  engine::Object::DestroyImmediate(&yes->gameObject());
  Language::Load(LanguageZone::de_de);  // the destroyed text no longer listens
  EXPECT_EQ(Shown(*complex), Language::Get("ok") + " (3)");
}

TEST_F(LocalizedTextTest, WorldTextsTooAndAnErrorWithoutAnyText) {
  // The capture has to exist before Make, since the error is logged when construction ends inside
  // it.
  testing_support::LogCapture log;
  auto* missing = Make<LocalizedText>([](LocalizedText& t) { t.ID = "yes"; }, false);
  EXPECT_TRUE(log.Contains("ERROR: Couldn't find a valid text component for localization! Click here to see on which object."));
  engine::Object::DestroyImmediate(&missing->gameObject());

  engine::Engine::Instance().BeginConstruction();
  auto* world = engine::GameObject::Create("world");
  // This object carries a TextRenderer and no engine::Text, the second kind of text that
  // LocalizedText can fill.
  auto* renderer = world->AddComponent<engine::TextRenderer>();
  world->AddComponent<LocalizedText>()->ID = "ok";
  engine::Engine::Instance().EndConstruction();
  EXPECT_EQ(renderer->text(), Language::Get("ok"));
}

TEST_F(LocalizedTextTest, AnOnOffTooltipUsesTheIdOfTheToggleState) {
  engine::Engine::Instance().BeginConstruction();
  auto& rect = w.ui.Rect("switch", 0, 0, 40, 40);
  rect.gameObject().AddComponent<engine::Image>();
  auto* toggle = rect.gameObject().AddComponent<AwesomeToggle>();
  auto* addons = rect.gameObject().AddComponent<ButtonAddons>();
  auto* tip = rect.gameObject().AddComponent<LocalizedOnOffTooltip>();
  tip->translationPathWhenOn = "tip-on";
  tip->translationPathWhenOff = "tip-off";
  // The on state is set silently before the hooks run, so "tip-on" can only come from the tooltip
  // reading the toggle at creation. The later set_isOn(false) checks that changes are followed
  // too.
  toggle->SetIsOnWithoutCallback(true);
  engine::Engine::Instance().EndConstruction();
  EXPECT_EQ(addons->translationID, "tip-on");
  toggle->set_isOn(false);
  EXPECT_EQ(addons->translationID, "tip-off");
}

class FontFallbackTest : public LocalizedTextTest {
 protected:
  std::shared_ptr<FontAsset> base = std::make_shared<FontAsset>("UI", "Inter");
  std::shared_ptr<FontAsset> symbols = std::make_shared<FontAsset>("Symbols", "DejaVu Sans");
  std::shared_ptr<FontAsset> chinese = std::make_shared<FontAsset>("Chinese", "WenQuanYi Micro Hei");
  // Same family as symbols but a separate asset, so the fallback tables are compared by asset
  // pointer; a family name could not tell the two apart.
  std::shared_ptr<FontAsset> titles = std::make_shared<FontAsset>("Titles", "DejaVu Sans");

  // Fills the fallback tables before the master exists, as these are the defaults it has to bring
  // back. Both configs use the same Chinese asset, which covers two cases: in base it is already
  // second and moves to the front, in titles it is absent and gets inserted.
  FontFallbackMaster* Master() {
    base->fallbackFontAssetTable = {symbols, chinese};
    titles->fallbackFontAssetTable = {symbols};
    engine::Engine::Instance().BeginConstruction();
    auto* master = engine::GameObject::Create("fonts")->AddComponent<FontFallbackMaster>();
    FontFallbackMaster::LanguageFontReplacement zh;
    zh.LanguageZone = LanguageZone::zh_cn;
    zh.FontAsset = chinese;
    zh.IsFirstFallback = true;
    master->fontConfigs = {{base, {zh}, {}}, {titles, {zh}, {}}};
    engine::Engine::Instance().EndConstruction();
    return master;
  }
};

TEST_F(FontFallbackTest, TheLanguageFontGoesFirstAndTheDefaultsComeBack) {
  auto* master = Master();
  // English has no replacement in the configs, so creating the master loads no font and leaves the
  // chain in its default order.
  EXPECT_TRUE(master->loadedConcreteFontAssets().empty());
  EXPECT_EQ(base->FamilyChain(), (std::vector<std::string>{"Inter", "DejaVu Sans", "WenQuanYi Micro Hei"}));

  Language::Load(LanguageZone::zh_cn);
  // Still two entries: the Chinese asset is moved to the front and does not appear a second time.
  ASSERT_EQ(base->fallbackFontAssetTable.size(), 2u);
  EXPECT_EQ(base->fallbackFontAssetTable[0], chinese);
  EXPECT_EQ(titles->fallbackFontAssetTable.front(), chinese);
  // Shared by both configs, filled once; the characters of the texts and ASCII are in it.
  EXPECT_EQ(master->loadedConcreteFontAssets(), (std::vector<std::shared_ptr<FontAsset>>{chinese}));
  EXPECT_TRUE(chinese->characterTable().contains(U'是'));
  EXPECT_TRUE(chinese->characterTable().contains(U'A'));
  ASSERT_FALSE(chinese->fallbackFontAssetTable.empty());
  const auto& spare = chinese->fallbackFontAssetTable.back();
  EXPECT_EQ(spare->family(), "WenQuanYi Micro Hei");
  EXPECT_EQ(spare->atlasWidth(), 1024);
  // The chain names the Chinese family once, although the spare asset has the same family.
  EXPECT_EQ(base->FamilyChain(), (std::vector<std::string>{"Inter", "WenQuanYi Micro Hei", "DejaVu Sans"}));

  // Going back undoes everything: both tables regain their own default order, and the Chinese
  // asset loses its spare and its characters.
  Language::Load(LanguageZone::en_gb);
  EXPECT_EQ(base->fallbackFontAssetTable, (std::vector<std::shared_ptr<FontAsset>>{symbols, chinese}));
  EXPECT_EQ(titles->fallbackFontAssetTable, (std::vector<std::shared_ptr<FontAsset>>{symbols}));
  EXPECT_TRUE(chinese->fallbackFontAssetTable.empty());
  EXPECT_TRUE(chinese->characterTable().empty());
  EXPECT_TRUE(master->loadedConcreteFontAssets().empty());
}

TEST_F(FontFallbackTest, DestroyingTheMasterRestoresTheFallbacks) {
  auto* master = Master();
  Language::Load(LanguageZone::zh_cn);
  // The font assets outlive the master, so it has to restore their tables when it is destroyed
  // while a replacement is active. The English load afterwards must leave them as they are.
  engine::Object::DestroyImmediate(&master->gameObject());
  EXPECT_EQ(base->fallbackFontAssetTable, (std::vector<std::shared_ptr<FontAsset>>{symbols, chinese}));
  Language::Load(LanguageZone::en_gb);
  EXPECT_EQ(base->fallbackFontAssetTable, (std::vector<std::shared_ptr<FontAsset>>{symbols, chinese}));
}

TEST_F(FontFallbackTest, CharactersAFontLacksGoToDynamicFallbacksAndAWarning) {
  testing_support::LogCapture log;
  auto latin = std::make_shared<FontAsset>("Latin", "Inter");
  engine::Engine::Instance().BeginConstruction();
  auto* master = engine::GameObject::Create("fonts")->AddComponent<FontFallbackMaster>();
  FontFallbackMaster::LanguageFontReplacement zh;
  zh.LanguageZone = LanguageZone::zh_cn;
  zh.FontAsset = latin;  // a Latin font cannot draw the Chinese texts
  master->fontConfigs = {{base, {zh}, {}}};
  engine::Engine::Instance().EndConstruction();
  Language::Load(LanguageZone::zh_cn);
  EXPECT_TRUE(log.Contains("Couldn't add "));
  EXPECT_EQ(latin->fallbackFontAssetTable.size(), 2u);  // one tried, one spare
  // The fill is not all or nothing: characters the font can draw are kept even though the Chinese
  // ones fail.
  EXPECT_TRUE(latin->characterTable().contains(U'e'));
  EXPECT_FALSE(latin->characterTable().contains(U'是'));
}

TEST_F(FontFallbackTest, WorkersRedrawWithTheCurrentChain) {
  auto* master = Master();
  engine::Engine::Instance().BeginConstruction();
  auto& rect = w.ui.Rect("label", 0, 0, 200, 40);
  auto* text = rect.gameObject().AddComponent<engine::Text>();
  rect.gameObject().AddComponent<FontFallbackWorker>()->fontAsset = base;
  engine::Engine::Instance().EndConstruction();
  Language::Load(LanguageZone::zh_cn);
  // The base family comes first, then the Chinese one moved ahead by IsFirstFallback, then the
  // symbols.
  EXPECT_EQ(text->settings().fonts, (std::vector<std::string>{"Inter", "WenQuanYi Micro Hei", "DejaVu Sans"}));
  (void)master;
}

TEST(LanguageFontReplacementTest, ParsesMemberNamesAndNumbers) {
  // Member names match with their case, and a number is taken as the enum's value, so "2" gives
  // en_gb. "ZH_CN", the empty string and "x1" are neither and leave the zone as it was.
  const struct {
    const char* text;
    LanguageZone expected;
  } cases[] = {{"zh_cn", LanguageZone::zh_cn}, {"2", LanguageZone::en_gb}, {"ZH_CN", LanguageZone::de_de}, {"", LanguageZone::de_de},
               {"x1", LanguageZone::de_de}};
  for (const auto& c : cases) {
    FontFallbackMaster::LanguageFontReplacement r;
    // No case parses to de_de, so an untouched zone can be told from a parsed one.
    r.LanguageZone = LanguageZone::de_de;
    r.languageZoneAsString = c.text;
    r.ParseLanguageZone();
    EXPECT_EQ(r.LanguageZone, c.expected) << c.text;
  }
}

}  // namespace
