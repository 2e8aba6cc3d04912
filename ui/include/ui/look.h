#pragma once
// The window's colours and fonts: the classic desktop colour names the layout uses, and the
// Japanese Gothic and Mincho faces (IPA fonts) at pixel heights.

#include <QColor>
#include <QFont>
#include <QWidget>

namespace look {

QColor buttonFace();   ///< the window background
QColor windowColor();  ///< an enabled entry field
QColor white();
QColor red();
QColor inactiveCaption();  ///< inactive text on the experiment tab
QColor inactiveCaptionText();

/// The proportional Gothic face at a character height in pixels.
QFont gothic(int pixels, bool bold);
/// The proportional Mincho face, used by the chart axes.
QFont mincho(int pixels, bool bold);

/// Background of a panel, check box or entry field.
void setColor(QWidget* widget, const QColor& color);
QColor colorOf(const QWidget* widget);
/// Text colour of a label, check box, radio group or entry field.
void setTextColor(QWidget* widget, const QColor& color);

}  // namespace look
