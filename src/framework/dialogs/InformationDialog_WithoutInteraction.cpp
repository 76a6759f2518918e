/*
 * Creates the notice from its template, with no callbacks, and sets the text if the template has a
 * text reference.
 */
#include "framework/dialogs/InformationDialog_WithoutInteraction.h"

#include "engine/ui/Text.h"

namespace melodeck {

InformationDialog_WithoutInteraction* InformationDialog_WithoutInteraction::Create(const std::string& text) {
  auto* d = Dialog::Create<InformationDialog_WithoutInteraction>(TemplatePath);
  if (d->dialogText) d->dialogText->set_text(text);
  return d;
}

}  // namespace melodeck
