#include "ui/texts.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <QStringList>

namespace {

// Every Japanese literal of the layers below, longest first, so that a longer piece is
// translated before a shorter one inside it. Written by scripts/update-translations.py.
constexpr auto kCorePieces = std::to_array<std::string_view>({
#include "core_texts.inc"
});

}  // namespace

QString coreText(const QString& japanese) {
  if (!windowInEnglish() || japanese.isEmpty()) {
    return japanese;
  }
  const QByteArray utf8 = japanese.toUtf8();
  const QString whole = tx(utf8.constData());
  if (whole != japanese) {
    return whole;
  }
  // What stands inside 「…」 is the user's (a file's name, a typed value): it is set aside while
  // the pieces around it are translated.
  QStringList quoted;
  QString text;
  for (qsizetype at = 0; at < japanese.size();) {
    const qsizetype open = japanese.indexOf(QChar(0x300C), at);
    const qsizetype close = open < 0 ? -1 : japanese.indexOf(QChar(0x300D), open + 1);
    if (close < 0) {
      text += japanese.mid(at);
      break;
    }
    text += japanese.mid(at, open + 1 - at) + QChar(static_cast<char16_t>(0xE000 + quoted.size())) +
            QChar(0x300D);
    quoted << japanese.mid(open + 1, close - open - 1);
    at = close + 1;
  }
  for (const std::string_view piece : kCorePieces) {
    const QString source = QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size()));
    if (text.contains(source)) {
      text.replace(source, tx(std::string(piece).c_str()));
    }
  }
  for (qsizetype i = 0; i < quoted.size(); ++i) {
    text.replace(QChar(static_cast<char16_t>(0xE000 + i)), quoted[i]);
  }
  return text;
}

QString coreText(const std::string& japanese) {
  return coreText(QString::fromStdString(japanese));
}
