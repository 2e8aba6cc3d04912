#pragma once
// The window's language: Japanese, as written, or English through its translation, chosen at
// start-up (--lang en|ja, or the choice the window remembers).

#include <QString>
#include <optional>

enum class WindowLanguage { Japanese, English };

/// "ja" or "en"; none for another word.
std::optional<WindowLanguage> windowLanguageNamed(const QString& name);
QString windowLanguageName(WindowLanguage language);

/// Shows the window's texts in `language` from now on (for windows built after it); false when
/// its translation could not be loaded, and the texts stay Japanese.
bool installWindowLanguage(WindowLanguage language);
WindowLanguage installedWindowLanguage();
