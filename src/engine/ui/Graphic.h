#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;
class Texture;

// Base of everything a canvas draws: a colour, whether it takes raycasts, and a mesh over its
// rectangle. The canvas assigns depths (draw order), culling and inherited alpha every frame.
class Graphic : public Component {
 public:
  Graphic();
  ~Graphic() override;

  [[nodiscard]] Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  [[nodiscard]] bool raycastTarget() const { return raycastTarget_; }
  void set_raycastTarget(bool v) { raycastTarget_ = v; }

  // The draw order within the root canvas; -1 until the canvas has placed this graphic.
  [[nodiscard]] int depth() const { return depth_; }
  [[nodiscard]] bool culled() const { return culled_; }
  // The product of the canvas groups' alphas above this graphic.
  [[nodiscard]] float inheritedAlpha() const { return inheritedAlpha_; }
  // The canvas this graphic belongs to: the nearest canvas among its parents.
  [[nodiscard]] Canvas* canvas() const { return canvas_.get(); }
  [[nodiscard]] RectTransform& rectTransform() const;

  // The tint that transitions fade, multiplied with the colour when drawn.
  [[nodiscard]] Color tintColor() const { return tint_; }
  void SetTintColor(Color c);
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  // The colour drawn: colour x tint x inherited alpha.
  [[nodiscard]] Color drawColor() const;

  // Whether a point is a hit: the canvas groups and masks above may refuse it.
  [[nodiscard]] virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;
  // The triangles to draw, in local space. The default is one quad over the rectangle.
  virtual void PopulateMesh(UIMesh& mesh) const;
  [[nodiscard]] virtual const Texture* mainTexture() const { return nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Called when this object or a parent moved to another parent.
  void OnCanvasHierarchyChanged();
  // Used by the canvas pass.
  void SetCanvasState(int depth, bool culled, float inheritedAlpha);
  void AdvanceTint(float deltaTime, float unscaledDeltaTime);
  // The clip rectangle (world x/y) of the masks above, when there is one.
  bool hasClip = false;
  Vector2 clipMin, clipMax;

 protected:
  Graphic(const Graphic& other);
  void OnCloned(const CloneMap& map) override;

 private:
  void Register();
  void Unregister();

  Color color_ = Color::white();
  bool raycastTarget_ = true;
  Ref<Canvas> canvas_;
  int depth_ = -1;
  bool culled_ = false;
  float inheritedAlpha_ = 1.0f;
  Color tint_ = Color::white();
  struct Fade {
    Color from, to;
    float duration = 0.0f, elapsed = 0.0f;
    bool unscaled = true, active = false;
  } fade_;
};

}  // namespace engine
