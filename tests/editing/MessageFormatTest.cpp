/*
 * Checks that numbered placeholders are filled by position, that floats print the same under
 * another C locale, and that an unusable format comes back untouched with one warning and no
 * error.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "editing/MessageFormat.h"
#include "support/LogCapture.h"

using melodeck::MessageFormat;

TEST(MessageFormat, PlaceholdersTakeTheValuesInAnyOrder) {
  EXPECT_EQ(MessageFormat::Format("{1} before {0}", 3, "x"), "x before 3");
  EXPECT_EQ(MessageFormat::Format("Measure {0} lasts {1} quarter notes", 2, 4.0f), "Measure 2 lasts 4 quarter notes");
  EXPECT_EQ(MessageFormat::Format("{0}", 1.5f), "1.5");
}

TEST(MessageFormat, FloatsIgnoreTheLocale) {
  // Copied into a string because the next setlocale call may overwrite the buffer the returned
  // pointer refers to.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  EXPECT_EQ(MessageFormat::Format("{0}", 0.75f), "0.75");
  std::setlocale(LC_ALL, before.c_str());
}

TEST(MessageFormat, ATranslationWithWrongPlaceholdersIsShownUnformattedWithAWarning) {
  // With two values only indexes 0 and 1 exist, so {2} has nothing to take.
  for (const std::string format : {"{2} left", "{0:q}", "open {0", "{x}"}) {
    SCOPED_TRACE(format);
    testing_support::LogCapture log;
    EXPECT_EQ(MessageFormat::Format(format, 1, 2), format);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
  }
}
