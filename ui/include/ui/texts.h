#pragma once
// The window's texts are written in Japanese and shown in the language chosen at start-up,
// through Qt's translation: one context, "Taluvo", whose English is
// ui/translations/taluvo_en.ts. With no translation installed every text is shown as written.
//
// Texts that come from the layers below (notices, the results table's captions, the notation's
// words) are Japanese there, where the command line and the files need them as they are; the
// window translates them as it shows them.

#include <QCoreApplication>
#include <QString>
#include <string>

/// A text of the window.
inline QString tx(const char* japanese) {
  return QCoreApplication::translate("Taluvo", japanese);
}

/// A text of the layers below: whole where the translation has it, else every piece of it that
/// the layers below write as one literal (a notice with a value in it).
QString coreText(const std::string& japanese);
QString coreText(const QString& japanese);

/// Whether an English translation is installed.
bool windowInEnglish();
