/*
 * Shows the chosen option in a caption and, while open, a list copied from a template. A click or
 * submit leads to Show, which puts a full-screen blocker and the copied list on the canvas and
 * makes one item per option. Choosing an item sets the value and closes the list; a click on the
 * blocker, cancel or disabling only closes it. The reference list_ is the open state: Show does
 * nothing while it is alive, and OnSelectItem does nothing once it is gone. The template must hold
 * a Toggle, the pattern for the items.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/input/EngineService.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {
constexpr int kListSortingOrder = 30000;

// The path of `t` below `root` ("a/b"), empty when t is root; nullopt when not below it.
std::optional<std::string> PathBelow(const Transform& root, const Transform& t) {
  std::string path;
  for (const Transform* p = &t; p != &root; p = p->parent()) {
    if (p == nullptr) return std::nullopt;
    path = path.empty() ? p->gameObject().name() : p->gameObject().name() + "/" + path;
  }
  return path;
}

// Finds the counterpart of an object in a copied tree by following the same path of names. The
// root's own name is not in the path, so the list can be renamed after copying. Gives null when
// the original is null or outside the tree, or the copy lacks the component.
template <class T>
T* FindCopy(const Transform& originalRoot, const Transform& copyRoot, const T* original) {
  if (original == nullptr) return nullptr;
  auto path = PathBelow(originalRoot, original->transform());
  if (!path) return nullptr;
  const Transform* t = path->empty() ? &copyRoot : copyRoot.Find(*path);
  return t ? t->gameObject().GetComponent<T>() : nullptr;
}

void OverrideSorting(GameObject& o, int order) {
  auto* canvas = o.GetComponent<Canvas>();
  if (canvas == nullptr) canvas = o.AddComponent<Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = order;
  if (o.GetComponent<GraphicRaycaster>() == nullptr) o.AddComponent<GraphicRaycaster>();
}
}  // namespace

void Dropdown::OnCloned(const CloneMap& map) {
  Selectable::OnCloned(map);
  // Without these a cloned dropdown would go on driving the template and labels of the one it was
  // copied from.
  Remap(templateRect, map);
  Remap(captionText, map);
  Remap(captionImage, map);
  Remap(itemText, map);
  Remap(itemImage, map);
}

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  if (RectTransform* t = templateRect.get()) t->gameObject().SetActive(false);
  RefreshShownValue();
}

void Dropdown::Start() {
  if (RectTransform* t = templateRect.get()) t->gameObject().SetActive(false);
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  // The blocker sits under the root canvas, not under the dropdown, so it would stay and catch
  // clicks if it were not removed here.
  Hide();
  Selectable::OnDisable();
}

void Dropdown::Set(int v, bool sendCallback) {
  int count = static_cast<int>(options.size());
  // With 3 options, -1 becomes 0 and 7 becomes 2. An unchanged value still refreshes the caption,
  // since the option's text may have changed, but raises no event.
  int next = count == 0 ? 0 : std::clamp(v, 0, count - 1);
  if (next == value_) {
    RefreshShownValue();
    return;
  }
  value_ = next;
  RefreshShownValue();
  if (sendCallback) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options.push_back({t, nullptr});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  const OptionData* data = value_ >= 0 && value_ < static_cast<int>(options.size()) ? &options[static_cast<size_t>(value_)] : nullptr;
  if (Text* t = captionText.get()) t->set_text(data ? data->text : std::string());
  if (Image* i = captionImage.get()) {
    i->set_sprite(data ? data->image : nullptr);
    i->set_enabled(data != nullptr && data->image != nullptr);
  }
}

std::vector<Toggle*> Dropdown::items() const {
  std::vector<Toggle*> result;
  for (auto& r : items_) {
    if (Toggle* t = r.get()) result.push_back(t);
  }
  return result;
}

void Dropdown::Show() {
  if (!isActiveAndEnabled() || !IsInteractable() || list_.alive()) return;
  RectTransform* templ = templateRect.get();
  Canvas* canvas = GetComponentInParent<Canvas>();
  if (templ == nullptr || canvas == nullptr) {
    Debug::LogError("The dropdown template is not assigned, or the dropdown is not on a canvas.", this);
    return;
  }
  auto* itemTemplate = templ->gameObject().GetComponentInChildren<Toggle>(true);
  if (itemTemplate == nullptr) {
    Debug::LogError("The dropdown template has no item: it needs a Toggle below it.", this);
    return;
  }
  Canvas* root = canvas->rootCanvas();
  // The copy below inherits the inactive state, so the list stays hidden until it is filled, sized
  // and placed. The sorting parts go on the template itself, so they are copied along and added
  // just once.
  templ->gameObject().SetActive(false);
  OverrideSorting(templ->gameObject(), kListSortingOrder);
  if (templ->gameObject().GetComponent<CanvasGroup>() == nullptr) templ->gameObject().AddComponent<CanvasGroup>();

  // The blocker: a clear full-screen button behind the list that closes it.
  auto* blocker = GameObject::CreateWith<RectTransform>("Blocker", &root->transform());
  auto& br = dynamic_cast<RectTransform&>(blocker->transform());
  br.set_anchorMin({0, 0});
  br.set_anchorMax({1, 1});
  br.set_sizeDelta({0, 0});
  br.set_anchoredPosition({0, 0});
  OverrideSorting(*blocker, kListSortingOrder - 1);
  blocker->AddComponent<Image>()->set_color(Color::clear());
  blocker->AddComponent<Button>()->onClick.AddListener([this] { Hide(); });
  blocker_ = blocker;

  GameObject* list = GameObject::Instantiate(templ->gameObject(), templ->parent(), false);
  list->set_name("Dropdown List");
  auto& listRect = dynamic_cast<RectTransform&>(list->transform());
  listRect.set_anchoredPosition(templ->anchoredPosition());
  list_ = list;
  Toggle* itemCopy = FindCopy(templ->transform(), list->transform(), itemTemplate);

  auto& itemRect = dynamic_cast<RectTransform&>(itemCopy->transform());
  RectTransform* content = itemRect.parentRect();
  float itemHeight = itemRect.rectSize().y;
  Vector2 firstPosition = itemRect.anchoredPosition();
  items_.clear();
  for (int i = 0; i < static_cast<int>(options.size()); ++i) {
    GameObject* item = GameObject::Instantiate(itemCopy->gameObject(), content ? static_cast<Transform*>(content) : &list->transform(), false);
    item->set_name("Item " + std::to_string(i) + ": " + options[static_cast<size_t>(i)].text);
    item->SetActive(true);
    auto* toggle = item->GetComponent<Toggle>();
    auto& r = dynamic_cast<RectTransform&>(item->transform());
    r.set_anchoredPosition({firstPosition.x, firstPosition.y - itemHeight * static_cast<float>(i)});
    if (Text* t = FindCopy(itemTemplate->transform(), item->transform(), itemText.get())) t->set_text(options[static_cast<size_t>(i)].text);
    if (Image* img = FindCopy(itemTemplate->transform(), item->transform(), itemImage.get())) {
      img->set_sprite(options[static_cast<size_t>(i)].image);
      img->set_enabled(options[static_cast<size_t>(i)].image != nullptr);
    }
    // Marked before the listener is added and without notifying, so showing the current option
    // does not choose it. The listener ignores the new state, so turning off the option already
    // chosen also closes the list.
    toggle->SetIsOnWithoutNotify(i == value_);
    toggle->onValueChanged.AddListener([this, i](bool) { OnSelectItem(i); });
    items_.emplace_back(toggle);
  }
  itemCopy->gameObject().SetActive(false);

  // The content holds every item; the list shrinks to fewer items and keeps its height for more.
  if (content != nullptr) {
    // Padding is what the content has beyond one item, and chrome what the list has beyond its
    // viewport. With the template of DefaultControls, three options give 3 * 40 + 0 = 120 and 120
    // + 8 = 128, less than 208, so the list shrinks to 128; eight give 328, and it keeps 208 and
    // scrolls.
    float padding = content->rectSize().y - itemHeight;
    float contentHeight = itemHeight * static_cast<float>(options.size()) + padding;
    content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, contentHeight);
    float listHeight = listRect.rectSize().y;
    RectTransform* viewport = content->parentRect();
    float chrome = viewport != nullptr && viewport != &listRect ? listHeight - viewport->rectSize().y : 0.0f;
    if (contentHeight + chrome < listHeight) listRect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, contentHeight + chrome);
  }
  // A list that would leave the screen at the bottom opens upwards, above the dropdown.
  float bottom = listRect.GetWorldCorners()[0].y;
  float screenBottom = root->rectTransform().GetWorldCorners()[0].y;
  if (bottom < screenBottom) {
    auto& own = dynamic_cast<RectTransform&>(transform());
    Vector2 p = listRect.anchoredPosition();
    // Moves up by both heights, for example 128 + 40 = 168; this needs the final list height, so
    // it comes after the shrinking.
    listRect.set_anchoredPosition({p.x, p.y + listRect.rectSize().y + own.rectSize().y});
  }
  list->SetActive(true);
  // Fade in.
  if (auto* group = list->GetComponent<CanvasGroup>()) {
    group->alpha = alphaFadeSpeed > 0 ? 0.0f : 1.0f;
    float start = EngineService::unscaledTime();
    Ref<CanvasGroup> ref(group);
    // The lambda takes parameters instead of capturing: the coroutine keeps copies of its
    // parameters, while captures would vanish with the temporary lambda. alphaFadeSpeed is used as
    // a duration, so a larger value fades more slowly. The loop also ends when Hide destroys the
    // list during the fade.
    StartRoutine([](Ref<CanvasGroup> g, float begin, float duration) -> Routine {
      while (g.alive() && g->alpha < 1.0f) {
        g->alpha = Mathf::Clamp01((EngineService::unscaledTime() - begin) / duration);
        co_yield nullptr;
      }
    }(ref, start, std::max(alphaFadeSpeed, 0.0001f)));
  }
}

void Dropdown::Hide() {
  if (GameObject* l = list_.get()) Object::Destroy(l);
  if (GameObject* b = blocker_.get()) Object::Destroy(b);
  // Dropped at once, so that Show can open a new list straight away; calling Hide with nothing
  // open has no effect.
  list_.reset();
  blocker_.reset();
  items_.clear();
}

void Dropdown::OnSelectItem(int index) {
  if (!list_.alive()) return;
  set_value(index);
  Hide();
  Select();
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  Show();
}

void Dropdown::OnSubmit(BaseEventData&) { Show(); }

void Dropdown::OnCancel(BaseEventData&) { Hide(); }

}  // namespace engine
