#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

// A graphic of one quad over its rectangle in its colour.
class UIQuad : public Clonable<UIQuad, Graphic> {};

}  // namespace engine
