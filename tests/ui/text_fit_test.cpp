// Every text of the window is shown whole. Each label, button, check box, radio button, group
// title, entry field and results-grid cell must fit the room its control gives it, measured
// with the control's own font; no text may run out of the panel or group around it, or lie over
// another text. The window is walked in several states: at start-up, with the longest entries
// the fields take in practice, in the other unit and service model, with the batch switched
// on, after runs with 1, 4 and 20 windows, after a run long enough for the intervals beside the
// theory, with the widest table the grid can be given, and after a batch whose sweep chart
// holds three swept parameters. Every state is walked in Japanese and in English; in English no
// text of the window, its tooltips, grids, lists and charts included, is Japanese, but for the
// language button, which names the other language in itself.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <functional>

#include <qcustomplot.h>

#include "results/results_table.h"
#include "support/window_fixture.h"
#include "ui/radio_group.h"
#include "ui/results_page.h"
#include "ui/text_grid.h"
#include "ui/window_language.h"

namespace {

// What a text needs and where it is drawn, in the control's own coordinates.
struct ShownText {
  QString text;
  int needed = 0;  ///< pixels the text takes
  QRect room;      ///< where the control draws it
  QRect extent;    ///< the part of the room the text covers
};

QString nameOf(const QWidget* widget) {
  return widget->objectName().isEmpty() ? widget->metaObject()->className() : widget->objectName();
}

// The text laid into its room as the control aligns it.
QRect alignedExtent(const QRect& room, int needed, Qt::Alignment alignment) {
  return QStyle::alignedRect(Qt::LeftToRight, alignment, QSize(needed, room.height()), room);
}

std::optional<ShownText> labelText(const QLabel& label) {
  if (label.text().isEmpty()) {
    return std::nullopt;
  }
  const int margin = label.margin();
  const QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
  const int needed = label.fontMetrics().horizontalAdvance(label.text());
  return ShownText{label.text(), needed, room, alignedExtent(room, needed, label.alignment())};
}

std::optional<ShownText> buttonText(const QAbstractButton& button) {
  if (button.text().isEmpty()) {
    return std::nullopt;
  }
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  QStyle::SubElement contents = QStyle::SE_PushButtonContents;
  Qt::Alignment alignment = Qt::AlignCenter;
  if (qobject_cast<const QCheckBox*>(&button) != nullptr) {
    contents = QStyle::SE_CheckBoxContents;
    alignment = Qt::AlignLeft | Qt::AlignVCenter;
  } else if (qobject_cast<const QRadioButton*>(&button) != nullptr) {
    contents = QStyle::SE_RadioButtonContents;
    alignment = Qt::AlignLeft | Qt::AlignVCenter;
  }
  const QRect room = button.style()->subElementRect(contents, &option, &button);
  const int needed = button.fontMetrics().horizontalAdvance(button.text());
  return ShownText{button.text(), needed, room, alignedExtent(room, needed, alignment)};
}

// An entry field draws its text inside its frame and text margins, two pixels in from each
// side, and needs one pixel more for the cursor after the last character.
std::optional<ShownText> fieldText(const QLineEdit& edit) {
  if (edit.text().isEmpty()) {
    return std::nullopt;
  }
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  constexpr int kSideMargin = 2;
  const QRect room = edit.style()
                         ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
                         .marginsRemoved(edit.textMargins())
                         .adjusted(kSideMargin, 0, -kSideMargin, 0);
  const int needed = edit.fontMetrics().horizontalAdvance(edit.text()) + 1;
  return ShownText{edit.text(), needed, room,
                   alignedExtent(room, needed, Qt::AlignLeft | Qt::AlignVCenter)};
}

std::optional<ShownText> groupTitle(const QGroupBox& group) {
  if (group.title().isEmpty()) {
    return std::nullopt;
  }
  QStyleOptionGroupBox option;
  option.initFrom(&group);
  option.text = group.title();
  option.lineWidth = 1;
  option.midLineWidth = 0;
  option.textAlignment = group.alignment();
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  const QRect room =
      group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group);
  // The style sizes a title's room to the ink of its glyphs, which is what must fit.
  const int needed = group.fontMetrics().boundingRect(group.title()).width();
  return ShownText{group.title(), needed, room,
                   alignedExtent(room, needed, Qt::AlignLeft | Qt::AlignVCenter)};
}

// A combo box shows its current item in the field left of its arrow.
std::optional<ShownText> comboText(const QComboBox& combo) {
  if (combo.currentText().isEmpty()) {
    return std::nullopt;
  }
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.currentText = combo.currentText();
  option.editable = combo.isEditable();
  const QRect room = combo.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                   QStyle::SC_ComboBoxEditField, &combo);
  const int needed = combo.fontMetrics().horizontalAdvance(combo.currentText());
  return ShownText{combo.currentText(), needed, room,
                   alignedExtent(room, needed, Qt::AlignLeft | Qt::AlignVCenter)};
}

std::optional<ShownText> shownText(const QWidget& widget) {
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
    return labelText(*label);
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
    return buttonText(*button);
  }
  if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
    return fieldText(*edit);
  }
  if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
    return groupTitle(*group);
  }
  if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
    return comboText(*combo);
  }
  return std::nullopt;
}

// The part of the window a control can draw on: its own rectangle cut by every parent's.
QRect visibleRect(const QWidget& widget, const QWidget& window) {
  QRect visible(widget.mapTo(&window, QPoint(0, 0)), widget.size());
  for (const QWidget* parent = widget.parentWidget(); parent != nullptr && parent != &window;
       parent = parent->parentWidget()) {
    visible &= QRect(parent->mapTo(&window, QPoint(0, 0)), parent->size());
  }
  return visible;
}

// The cells of a grid, its fixed header row included: each within its column's room
// (the column less its grid line and the text margins the cells are drawn with), and every
// column within the grid's view.
void checkGrid(const TextGrid& grid, QStringList& misfits) {
  const int textMargin =
      grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
  const QHeaderView& header = *grid.horizontalHeader();
  const int headerMargin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
  for (int column = 0; column < grid.columnCount(); ++column) {
    const int right = grid.columnViewportPosition(column) + grid.columnWidth(column);
    if (right > grid.viewport()->width()) {
      misfits << QString("%4 column %1 ends at %2, beyond the view's %3")
                     .arg(column)
                     .arg(right)
                     .arg(grid.viewport()->width())
                     .arg(grid.objectName());
    }
    if (!header.isHidden()) {
      const QString text = grid.horizontalHeaderItem(column) != nullptr
                               ? grid.horizontalHeaderItem(column)->text()
                               : QString();
      const int needed = header.fontMetrics().horizontalAdvance(text);
      const int room = header.sectionSize(column) - 2 * headerMargin;
      if (needed > room) {
        misfits << QString("%5 header %1 \"%2\" needs %3, has %4")
                       .arg(column)
                       .arg(text)
                       .arg(needed)
                       .arg(room)
                       .arg(grid.objectName());
      }
    }
    for (int row = 0; row < grid.rowCount(); ++row) {
      if (grid.isRowHidden(row)) {
        continue;
      }
      const QString text = grid.cellText(column, row);
      const auto needed =
          static_cast<int>(std::ceil(QFontMetricsF(grid.font()).horizontalAdvance(text)));
      const int room = grid.visualRect(grid.model()->index(row, column)).width() - 2 * textMargin;
      if (!text.isEmpty() && needed > room) {
        misfits << QString("%6 cell (%1, %2) \"%3\" needs %4, has %5")
                       .arg(column)
                       .arg(row)
                       .arg(text)
                       .arg(needed)
                       .arg(room)
                       .arg(grid.objectName());
      }
    }
  }
}

// Every visible control of the window with a text, on the page in front.
void checkShownControls(const QWidget& window, QStringList& misfits) {
  struct Placed {
    QString name;
    QRect extent;  ///< in window coordinates
  };
  std::vector<Placed> placed;
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisible()) {
      continue;
    }
    if (const auto* grid = qobject_cast<const TextGrid*>(widget)) {
      checkGrid(*grid, misfits);
      continue;
    }
    const auto shown = shownText(*widget);
    if (!shown) {
      continue;
    }
    const QString name = nameOf(widget);
    if (shown->needed > shown->room.width()) {
      misfits << QString("%1 \"%2\" needs %3, has %4")
                     .arg(name, shown->text)
                     .arg(shown->needed)
                     .arg(shown->room.width());
    }
    const QRect extent = shown->extent.translated(widget->mapTo(&window, QPoint(0, 0)));
    if (!visibleRect(*widget, window).contains(extent)) {
      misfits
          << QString("%1 \"%2\" runs out of the panel or group around it").arg(name, shown->text);
    }
    // Group titles and entry fields are drawn over by what they hold; only texts that sit side
    // by side may not meet.
    if (qobject_cast<const QGroupBox*>(widget) == nullptr &&
        qobject_cast<const QLineEdit*>(widget) == nullptr) {
      for (const Placed& other : placed) {
        if (other.extent.intersects(extent)) {
          misfits << QString("%1 \"%2\" lies over %3").arg(name, shown->text, other.name);
        }
      }
      placed.push_back({name, extent});
    }
  }
}

// Every page in front in turn.
QStringList misfitsOf(MainWindow& window) {
  auto* tabs = control<QTabWidget>(window, "PageControl1");
  const int shownPage = tabs->currentIndex();
  QStringList misfits;
  for (int page = 0; page < tabs->count(); ++page) {
    tabs->setCurrentIndex(page);
    QApplication::processEvents();
    checkShownControls(window, misfits);
  }
  tabs->setCurrentIndex(shownPage);
  misfits.removeDuplicates();
  return misfits;
}

// Every text the window shows or explains that is Japanese, on every page.
QStringList japaneseTextsOf(MainWindow& window) {
  static const QRegularExpression japanese(
      "[\\x{3000}-\\x{30ff}\\x{3400}-\\x{9fff}\\x{ff00}-\\x{ffef}]");
  QStringList found;
  const auto check = [&](const QString& where, const QString& text) {
    if (text.contains(japanese)) {
      found << QString("%1: %2").arg(where, text);
    }
  };
  auto* tabs = control<QTabWidget>(window, "PageControl1");
  for (int page = 0; page < tabs->count(); ++page) {
    check("tab", tabs->tabText(page));
    tabs->setCurrentIndex(page);
    QApplication::processEvents();
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
      if (!widget->isVisible() || widget->objectName() == "LanguageButton") {
        continue;
      }
      const QString name = nameOf(widget);
      check(name + " tooltip", widget->toolTip());
      if (const auto shown = shownText(*widget)) {
        check(name, shown->text);
      }
      if (const auto* grid = qobject_cast<const TextGrid*>(widget)) {
        for (int column = 0; column < grid->columnCount(); ++column) {
          if (grid->horizontalHeaderItem(column) != nullptr) {
            check(name, grid->horizontalHeaderItem(column)->text());
          }
          for (int row = 0; row < grid->rowCount(); ++row) {
            check(name, grid->cellText(column, row));
          }
        }
      }
      if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        for (int item = 0; item < combo->count(); ++item) {
          check(name, combo->itemText(item));
        }
      }
      if (const auto* tabWidget = qobject_cast<const QTabWidget*>(widget)) {
        for (int tab = 0; tab < tabWidget->count(); ++tab) {
          check(name, tabWidget->tabText(tab));
        }
      }
      if (const auto* plot = qobject_cast<const QCustomPlot*>(widget)) {
        for (const QCPAxis* axis : plot->axisRect()->axes()) {
          check(name + " axis", axis->label());
        }
      }
      for (const QAction* action : widget->actions()) {
        check(name + " menu", action->text());
      }
    }
  }
  tabs->setCurrentIndex(0);
  found.removeDuplicates();
  return found;
}

// The user types a text into a field and leaves it, so that what shows it follows.
void enter(MainWindow& w, const char* name, const QString& text) {
  typeInto(field(w, name), text);
  pressTab(field(w, name));
}

void click(MainWindow& w, const char* name) {
  control<QAbstractButton>(w, name)->click();
}

void run(MainWindow& w, const QString& windows, const QString& lambda, const QString& mu,
         const QString& endTime) {
  field(w, "Edit1")->setText(windows);
  field(w, "Edit2")->setText(lambda);
  field(w, "Edit3")->setText(mu);
  field(w, "Edit6")->setText(endTime);
  useSeed(w, 3);
  pressStart(w);
  QCOMPARE(notices(w), QStringList{});
}

// The longest texts of every kind a table can hold: general numbers of six digits with an
// exponent or leading zeros, the largest count, fixed numbers of six integer digits.
ResultsTable widestTable(int windows) {
  RunParameters parameters;
  parameters.windowCount = windows;
  parameters.capacity = Capacity::limitedTo(10);
  parameters.arrivalOrder = 3;
  parameters.serviceModel = ServiceModel::Uniform;
  MeasuredResults measured;
  measured.simulatedTime = 8.88888e9;
  measured.totalArrivals = 2147483647;
  measured.emptyPercent = 100;
  measured.lossPercent = 100;
  measured.allBusyPercent = 100;
  measured.windowBusyPercent.assign(static_cast<std::size_t>(windows), 100.0);
  measured.meanQueueLength = 0.000888888;
  measured.maxQueueLength = 2147483647;
  measured.meanInSystem = 8.88888e-10;
  measured.maxInSystem = 2147483647;
  measured.meanWait = 888888.4;
  measured.maxWait = 888888.4;
  measured.meanSojourn = 888888.4;
  measured.maxSojourn = 888888.4;
  TheoreticalValues theory;
  theory.rho = 0.99;
  theory.emptyProbability = 0.000001;
  theory.allBusyProbability = 1;
  theory.lossProbability = 1;
  theory.meanQueueLength = 888888.4;
  theory.meanInSystem = 888888.4;
  theory.meanWait = 888888.4;
  theory.meanSojourn = 888888.4;
  return buildResultsTable(parameters, measured, theory);
}

using WindowState = std::function<void(MainWindow&)>;

}  // namespace

Q_DECLARE_METATYPE(WindowState)

class TextFitTest : public QObject {
  Q_OBJECT

 private slots:
  void everyTextIsShownWhole_data() {
    QTest::addColumn<WindowState>("state");
    QTest::newRow("start-up") << WindowState([](MainWindow&) {});
    QTest::newRow("longest entries in rates") << WindowState([](MainWindow& w) {
      enter(w, "Edit9", "100");
      enter(w, "Edit10", "100");
      enter(w, "Edit2", "0.001");
      enter(w, "Edit3", "0.001");
      enter(w, "Edit1", "100");
      enter(w, "Edit6", "10000000000");
      click(w, "CheckBox2");
      field(w, "Edit8")->setText("10000");
    });
    QTest::newRow("uniform service in mean times") << WindowState([](MainWindow& w) {
      control<RadioGroup>(w, "RadioGroup2")->item(1)->click();
      enter(w, "Edit9", "12");
      enter(w, "Edit2", "1000");
      click(w, "RadioButton2");
      enter(w, "Edit4", "0.001");
      enter(w, "Edit7", "1000");
      click(w, "CheckBox1");
    });
    QTest::newRow("batch with every sweep") << WindowState([](MainWindow& w) {
      click(w, "CheckBox3");
      control<RadioGroup>(w, "RadioGroup1")->item(1)->click();
      for (const char* box : {"CheckBox4", "CheckBox5", "CheckBox7", "CheckBox8", "CheckBox9",
                              "CheckBox10", "CheckBox11"}) {
        click(w, box);
      }
      for (const char* edit :
           {"Edit14", "Edit16", "Edit26", "Edit28", "Edit29", "Edit31", "Edit32", "Edit34"}) {
        field(w, edit)->setText("0.001");
      }
      for (const char* edit : {"Edit12", "Edit18", "Edit20", "Edit21"}) {
        field(w, edit)->setText("1000");
      }
      field(w, "Edit35")->setText("10000");
      field(w, "Edit36")->setText("Taluvo_data.txt");
    });
    QTest::newRow("after a run with 1 window")
        << WindowState([](MainWindow& w) { run(w, "1", "0.95", "1", "20000"); });
    QTest::newRow("after a run with 4 windows")
        << WindowState([](MainWindow& w) { run(w, "4", "0.80", "0.25", "10000"); });
    QTest::newRow("after a run with 20 windows")
        << WindowState([](MainWindow& w) { run(w, "20", "4.5", "0.25", "10000"); });
    QTest::newRow("after a light run with 20 windows")
        << WindowState([](MainWindow& w) { run(w, "20", "0.8", "0.25", "1000"); });
    QTest::newRow("after a long run with intervals, uniform service")
        << WindowState([](MainWindow& w) {
             click(w, "RadioButton2");
             run(w, "4", "0.75", "0.25", "40000");
             QCOMPARE(control<TextGrid>(w, "TheoryGrid")->columnCount(), 5);
           });
    QTest::newRow("widest table, 20 windows")
        << WindowState([](MainWindow& w) { w.resultsPage().showResultsTable(widestTable(20)); });
    // The longest choices: the uniform service's rate bounds along the axis and in series, the
    // quantity all busy, and λ, s and N held fixed.
    QTest::newRow("sweep chart of five parameters") << WindowState([](MainWindow& w) {
      const QTemporaryDir dir;
      w.resize(1000, 700);
      field(w, "Edit6")->setText("60");
      click(w, "CheckBox3");
      control<RadioGroup>(w, "RadioGroup1")->item(1)->click();
      for (const char* box : {"CheckBox5", "CheckBox8", "CheckBox9", "CheckBox10", "CheckBox11"}) {
        click(w, box);
      }
      field(w, "Edit15")->setText("0.20");
      field(w, "Edit30")->setText("0.20");
      field(w, "Edit33")->setText("0.60");
      field(w, "Edit18")->setText("2");
      field(w, "Edit21")->setText("20");
      field(w, "Edit35")->setText("1");
      field(w, "Edit36")->setText(dir.filePath("batch.txt"));
      useSeed(w, 3);
      pressStart(w);
      QCOMPARE(notices(w), QStringList{});
      field(w, "Edit36")->setText("Taluvo_data.txt");
      auto* axis = control<QComboBox>(w, "AxisComboBox");
      axis->setCurrentIndex(axis->findText("Min"));
      auto* series = control<QComboBox>(w, "SeriesComboBox");
      series->setCurrentIndex(series->findText("Max"));
      auto* quantity = control<QComboBox>(w, "QuantityComboBox");
      quantity->setCurrentIndex(quantity->count() - 1);
      QCOMPARE(control<QComboBox>(w, "FixedComboBox")->currentText(),
               QString("λ = 0.1, s = 1, N = 10"));
      control<QTabWidget>(w, "PageControl1")->setCurrentWidget(control(w, "TabSheet3"));
      QVERIFY(control(w, "SweepChartPanel")->isVisible());
    });
  }

  void everyTextIsShownWhole() {
    QFETCH(WindowState, state);
    for (const WindowLanguage language : {WindowLanguage::Japanese, WindowLanguage::English}) {
      QVERIFY(installWindowLanguage(language));
      auto w = shownWindow();
      state(*w);
      const QStringList misfits = misfitsOf(*w);
      const QStringList japanese =
          language == WindowLanguage::English ? japaneseTextsOf(*w) : QStringList{};
      w.reset();
      installWindowLanguage(WindowLanguage::Japanese);
      const QString in = language == WindowLanguage::English ? "in English" : "in Japanese";
      QVERIFY2(misfits.isEmpty(), qPrintable(in + "\n" + misfits.join("\n")));
      QVERIFY2(japanese.isEmpty(), qPrintable("\n" + japanese.join("\n")));
    }
  }
};

QTEST_MAIN(TextFitTest)
#include "text_fit_test.moc"
