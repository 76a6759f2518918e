/*
 * Builds the message once, at construction, from one of two translation keys, so what() can return
 * stored text.
 */
#include "score/changes/NoteTooShortException.h"

#include "score/ModelText.h"

namespace melodeck {

NoteTooShortException::NoteTooShortException(float duration, bool approximate)
    : exceptionString(ModelText::Replace(
          ModelText::Translate(approximate ? "msg-note-too-short-with-approximately" : "msg-note-too-short"), 0,
          ModelText::Float(duration))) {}

}  // namespace melodeck
