/*
 * Switches the application's texts between Japanese and English by removing or installing one Qt
 * translator. The translator and the record of the current language are shared by the whole
 * process, so each switch replaces the last.
 */
#include "ui/window_language.h"

#include <QCoreApplication>
#include <QTranslator>

#include "ui/texts.h"

namespace {

WindowLanguage installed = WindowLanguage::Japanese;

QTranslator& englishTranslator() {
  static QTranslator translator;
  return translator;
}

}  // namespace

std::optional<WindowLanguage> windowLanguageNamed(const QString& name) {
  if (name == "ja") {
    return WindowLanguage::Japanese;
  }
  if (name == "en") {
    return WindowLanguage::English;
  }
  return std::nullopt;
}

QString windowLanguageName(WindowLanguage language) {
  return language == WindowLanguage::English ? "en" : "ja";
}

bool installWindowLanguage(WindowLanguage language) {
  QTranslator& english = englishTranslator();
  QCoreApplication::removeTranslator(&english);
  installed = WindowLanguage::Japanese;
  if (language == WindowLanguage::Japanese) {
    return true;
  }
  // The file is loaded at the first switch to English and kept for later ones. When loading fails,
  // the translator is already out and Japanese stays recorded.
  if (english.isEmpty() && !english.load(":/i18n/taluvo_en.qm")) {
    return false;
  }
  QCoreApplication::installTranslator(&english);
  installed = WindowLanguage::English;
  return true;
}

WindowLanguage installedWindowLanguage() {
  return installed;
}

bool windowInEnglish() {
  return installed == WindowLanguage::English;
}
