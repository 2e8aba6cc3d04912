/*
 * Keeps the window's geometry, scenario, last scenario file and language in QSettings from one
 * session to the next. remember writes the first three together and restore reads them back, while
 * the language is read and written on its own.
 */
#include "ui/window_memory.h"

#include <QSettings>

#include "batch/scenario.h"
#include "ui/main_window.h"
#include "ui/scenario_files.h"

namespace {
constexpr const char* kGeometryKey = "window/geometry";
constexpr const char* kScenarioKey = "window/scenario";
constexpr const char* kScenarioFileKey = "window/scenarioFile";
constexpr const char* kLanguageKey = "window/language";
}  // namespace

WindowMemory::WindowMemory() : store_(std::make_unique<QSettings>()) {}

WindowMemory::WindowMemory(const QString& iniFile)
    : store_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

WindowMemory::~WindowMemory() = default;

bool WindowMemory::restore(MainWindow& window) const {
  bool found = false;
  if (store_->contains(kGeometryKey)) {
    found = window.restoreGeometry(store_->value(kGeometryKey).toByteArray());
  }
  if (store_->contains(kScenarioKey)) {
    const std::string text = store_->value(kScenarioKey).toString().toStdString();
    // A stored text that does not read as a scenario leaves the window's scenario as it is, and
    // found keeps what the geometry gave.
    if (const Expected<Scenario> scenario =
            readScenarioText(text, "window/scenario", ScenarioReading::AsTyped)) {
      window.setScenario(*scenario);
      found = true;
    }
  }
  window.scenarioFiles().setLastFile(store_->value(kScenarioFileKey).toString());
  return found;
}

void WindowMemory::remember(const MainWindow& window) {
  store_->setValue(kGeometryKey, window.saveGeometry());
  store_->setValue(kScenarioKey, QString::fromStdString(scenarioText(window.scenario())));
  store_->setValue(kScenarioFileKey, window.scenarioFiles().lastFile());
  store_->sync();
}

// Without a stored language the value is an empty string, which matches neither "ja" nor "en", so
// the caller gets nullopt.
std::optional<WindowLanguage> WindowMemory::language() const {
  return windowLanguageNamed(store_->value(kLanguageKey).toString());
}

void WindowMemory::setLanguage(WindowLanguage language) {
  store_->setValue(kLanguageKey, windowLanguageName(language));
  store_->sync();
}
