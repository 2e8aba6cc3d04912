/*
 * Creates widgets at given places, widening labels, buttons and check boxes whose text needs more
 * room, and moves labels when their text changes. label() stores the requested rectangle as a
 * property, and setLabelText and arrangeLine start from it, so shifts do not add up over repeated
 * calls.
 */
#include "ui/layout_helpers.h"

#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <limits>

namespace layout {

namespace {

// Where label() put a label: the place it returns to when its text shortens again.
constexpr const char* kLayoutGeometry = "layoutGeometry";
// Room kept between a label that was moved and the edge of its parent.
constexpr int kEdgeRoom = 2;

// A label without the stored property is placed from where it stands now.
QRect layoutGeometry(const QLabel* label) {
  const QVariant stored = label->property(kLayoutGeometry);
  return stored.isValid() ? stored.toRect() : label->geometry();
}

int textWidth(const QLabel* label) {
  return label->sizeHint().width();
}

// QRect::right() is left + width - 1, so the 1 turns it into an exclusive edge.
int parentRight(const QWidget* widget) {
  return widget->parentWidget()->contentsRect().right() + 1 - kEdgeRoom;
}

int parentLeft(const QWidget* widget) {
  return widget->parentWidget()->contentsRect().left() + kEdgeRoom;
}

}  // namespace

QLabel* label(QWidget* parent, const QRect& geometry, const QString& text, const QFont& font) {
  auto* created = new QLabel(text, parent);
  created->setFont(font);
  // Stores the requested rectangle, not the one grown below, so that a shorter text can shrink
  // back to it.
  created->setProperty(kLayoutGeometry, geometry);
  QRect g = geometry;
  g.setWidth(std::max(g.width(), created->sizeHint().width()));
  g.setHeight(std::max(g.height(), created->sizeHint().height()));
  created->setGeometry(g);
  return created;
}

EntryEdit* edit(QWidget* parent, const QRect& geometry, const QString& text, const QFont& font) {
  auto* created = new EntryEdit(text, parent);
  created->setFont(font);
  created->setGeometry(geometry);
  return created;
}

QPushButton* button(QWidget* parent, const QRect& geometry, const QString& text,
                    const QFont& font) {
  auto* created = new QPushButton(text, parent);
  created->setFont(font);
  QRect g = geometry;
  const int needed = created->sizeHint().width();
  if (needed > g.width()) {
    // Grows to both sides to keep the centre: a button at 50, 80 wide, that needs 100 moves to 40
    // and ends at 140.
    g.adjust(-(needed - g.width()) / 2, 0, 0, 0);
    g.setWidth(needed);
  }
  created->setGeometry(g);
  return created;
}

QCheckBox* checkBox(QWidget* parent, const QRect& geometry, const QString& text, const QFont& font,
                    bool checked) {
  auto* box = new QCheckBox(text, parent);
  box->setFont(font);
  QRect g = geometry;
  g.setWidth(std::max(g.width(), box->sizeHint().width()));
  box->setGeometry(g);
  box->setChecked(checked);
  return box;
}

int fieldWidthFor(const QLineEdit& field, const QString& sample) {
  // What the field draws around its text: two pixels of side margin each side, one for the
  // cursor, its text margins and the frame the style puts around them.
  const QMargins margins = field.textMargins();
  const int text =
      field.fontMetrics().horizontalAdvance(sample) + 1 + 2 * 2 + margins.left() + margins.right();
  QStyleOptionFrame option;
  option.initFrom(&field);
  option.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
  return field.style()
      ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text, field.height()), &field)
      .width();
}

void setLabelText(QLabel* label, const QString& text) {
  label->setText(text);
  QRect g = layoutGeometry(label);
  g.setWidth(std::max(g.width(), textWidth(label)));
  // Moves left only as far as the right edge demands. For a label wider than its parent the left
  // edge wins, so the text's beginning stays visible.
  g.moveLeft(std::max(parentLeft(label), std::min(g.left(), parentRight(label) - g.width())));
  g.setHeight(label->height());
  label->setGeometry(g);
}

void arrangeLine(const std::vector<LineItem>& line) {
  if (line.empty()) {
    return;
  }
  std::vector<QRect> placed;
  int reached = std::numeric_limits<int>::min();
  for (const LineItem& item : line) {
    QRect g = layoutGeometry(item.label);
    g.setWidth(textWidth(item.label));
    g.setHeight(item.label->height());
    // A label keeps its own place unless the one before it, plus the gap, reaches further.
    if (!placed.empty()) {
      g.moveLeft(std::max(g.left(), reached + item.gapBefore));
    }
    reached = g.left() + g.width();
    placed.push_back(g);
  }
  const QLabel* first = line.front().label;
  const int overrun = reached - parentRight(first);
  // The whole line shifts together, which keeps the gaps, and no further than the first label has
  // room. With an overrun of 12 and 7 pixels free on the left it shifts by 7. The labels need a
  // common parent, as the first one's edges serve for the line.
  const int shift = std::clamp(overrun, 0, std::max(0, placed.front().left() - parentLeft(first)));
  for (std::size_t i = 0; i < line.size(); ++i) {
    line[i].label->setGeometry(placed[i].translated(-shift, 0));
  }
}

}  // namespace layout
