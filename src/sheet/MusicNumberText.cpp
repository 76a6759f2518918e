/*
 * Draws a number as a row of font sprites and measures the box they fill. SetText gathers the
 * glyphs first, because the row can be centred only once its total width is known, then hands them
 * to child renderers, adding new ones when there are too few and switching off the spare ones. Set
 * the public fields first, since SetText reads them as it draws.
 */
#include "sheet/MusicNumberText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/text/SmuflFont.h"

namespace melodeck {

void MusicNumberText::SetText(const std::string& digits) {
  // Repeating the shown text does nothing once renderers exist, even if unitsPerSpace or
  // glyphPrefix has changed since.
  if (digits == text_ && !digits_.empty()) return;
  text_ = digits;
  engine::SmuflFont& font = engine::SmuflFont::Bravura();
  std::vector<std::pair<std::shared_ptr<engine::Sprite>, float>> glyphs;
  float width = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') continue;
    const std::string name = glyphPrefix + std::string(1, c);
    const engine::SmuflGlyph* glyph = font.Find(name);
    if (glyph == nullptr) continue;
    glyphs.emplace_back(font.CreateSprite(name, 24, unitsPerSpace), glyph->advance * unitsPerSpace);
    width += glyph->advance * unitsPerSpace;
  }
  while (digits_.size() < glyphs.size()) {
    auto* go = engine::GameObject::Create("Digit", &transform());
    go->set_layer(gameObject().layer());
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->set_sortingOrder(sortingOrder);
    digits_.push_back(r);
  }
  // Two digits that each advance 1.5 give a width of 3, so they start at -1.5 and 0.
  float x = -width / 2;
  bool first = true;
  engine::Vector3 lo, hi;
  for (size_t i = 0; i < digits_.size(); ++i) {
    engine::SpriteRenderer* r = digits_[i];
    const bool used = i < glyphs.size();
    if (r->gameObject().activeSelf() != used) r->gameObject().SetActive(used);
    if (!used) continue;
    r->set_sprite(glyphs[i].first);
    r->set_color(color);
    r->transform().set_localPosition({x, 0, 0});
    engine::Bounds b = glyphs[i].first ? glyphs[i].first->bounds() : engine::Bounds();
    engine::Vector3 mn = b.min() + engine::Vector3(x, 0, 0), mx = b.max() + engine::Vector3(x, 0, 0);
    if (first) {
      lo = mn, hi = mx;
    } else {
      lo = {std::min(lo.x, mn.x), std::min(lo.y, mn.y), 0};
      hi = {std::max(hi.x, mx.x), std::max(hi.y, mx.y), 0};
    }
    first = false;
    x += glyphs[i].second;
  }
  bounds_ = first ? engine::Bounds() : engine::Bounds::FromMinMax(lo, hi);
}

void MusicNumberText::SetColor(engine::Color c) {
  color = c;
  for (engine::SpriteRenderer* r : digits_) r->set_color(c);
}

}  // namespace melodeck
