#include "ui/texts.h"

#include <algorithm>
#include <array>
#include <string_view>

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
  QString text = japanese;
  for (const std::string_view piece : kCorePieces) {
    const QString source = QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size()));
    if (text.contains(source)) {
      text.replace(source, tx(std::string(piece).c_str()));
    }
  }
  return text;
}

QString coreText(const std::string& japanese) {
  return coreText(QString::fromStdString(japanese));
}
