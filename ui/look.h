#pragma once
// The window's colours and fonts: the classic desktop colour names the layout uses, and the
// Japanese Gothic and Mincho faces (IPA fonts) at pixel heights.

#include <QColor>
#include <QFont>
#include <QWidget>

namespace look {

QColor ButtonFace();   ///< the window background
QColor WindowColor();  ///< an enabled entry field
QColor White();
QColor Red();
QColor InactiveCaption();  ///< inactive text on the experiment tab
QColor InactiveCaptionText();

/// The proportional Gothic face at a character height in pixels.
QFont Gothic(int pixels, bool bold);
/// The proportional Mincho face, used by the chart axes.
QFont Mincho(int pixels, bool bold);

/// Background of a panel, check box or entry field.
void SetColor(QWidget* widget, const QColor& color);
QColor ColorOf(const QWidget* widget);
/// Text colour of a label, check box, radio group or entry field.
void SetTextColor(QWidget* widget, const QColor& color);

}  // namespace look
