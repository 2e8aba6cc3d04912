/*
 * Lays out exclusive radio buttons whose group ids are their positions in the list, so an id also
 * indexes buttons_.
 */
#include "ui/radio_group.h"

#include <QSignalBlocker>

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, int columns,
                       QWidget* parent)
    : QGroupBox(caption, parent), columns_(columns) {
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    group_.addButton(button, i);
    buttons_.push_back(button);
  }
  // An item is chosen when it becomes selected; clicking the selected one again is no choice.
  connect(&group_, &QButtonGroup::idToggled, this, [this](int, bool selected) {
    if (selected) {
      emit chosen();
    }
  });
}

// Gives -1 while nothing is selected; setItemIndex must not be handed that, as it indexes
// unchecked.
int RadioGroup::itemIndex() const {
  return group_.checkedId();
}

void RadioGroup::setItemIndex(int index) {
  // Blocks the group's signal, so a selection set by code emits no chosen().
  const QSignalBlocker blocker(group_);
  buttons_[static_cast<std::size_t>(index)]->setChecked(true);
}

void RadioGroup::arrangeItems() {
  // Rounds up: 5 items in 2 columns take (5 + 2 - 1) / 2 = 3 rows.
  const int rows = (static_cast<int>(buttons_.size()) + columns_ - 1) / columns_;
  const int left = 8;
  const int top = 18;
  const int width = (this->width() - 2 * left) / columns_;
  const int height = std::max(17, (this->height() - top - 6) / std::max(rows, 1));
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const int column = static_cast<int>(i) % columns_;
    const int row = static_cast<int>(i) / columns_;
    buttons_[i]->setGeometry(left + column * width, top + row * height, width, 17);
  }
}
