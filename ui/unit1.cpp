// The main window's shell: the controls placed directly on it, the tabs, the binding of every
// handler (each behind the error display) and the keyboard order.

#include "ui/unit1.h"

#include <QTimer>
#include <ctime>
#include <exception>

#include "engine/uniform_source.h"
#include "ui/chart.h"
#include "ui/chart_series.h"
#include "ui/layout_helpers.h"
#include "ui/look.h"

using look::Gothic;

// The order matters: the Build steps create the controls, and naming, binding and tab order then
// use their pointers. A step moved ahead of the one that creates its controls would work on
// pointers not yet set.
TForm1::TForm1(QWidget* parent) : QWidget(parent), messages_(this) {
  BuildWindow();
  BuildSettingsTab();
  BuildResultsTab();
  BuildExperimentTab();
  NameControls();
  BindHandlers();
  SetTabOrder();
  // The seed is the clock in whole seconds, so starts at different seconds draw different random
  // numbers. The cast keeps the low 32 bits of the time.
  UniformSource::Seed(static_cast<std::uint32_t>(std::time(nullptr)));
}

TForm1::~TForm1() = default;

// Creates what stands directly on the window, with the three tab pages still empty. Every position
// is given in pixels relative to the parent, and no Qt layout moves anything later.
void TForm1::BuildWindow() {
  setWindowTitle("Taluvo Ver 2.00");
  move(233, 116);
  // The size is fixed because the controls stand at fixed pixels and would not follow a resize.
  setFixedSize(609, 495);
  // Child widgets inherit this font unless they are given one of their own, as the buttons and the
  // tab bar are.
  setFont(Gothic(12, false));
  look::SetColor(this, look::ButtonFace());

  Label18 =
      layout::Label(this, {360, 480, 228, 12}, "Taluvo — 待ち行列シミュレータ", Gothic(12, true));
  Button1 = layout::Button(this, {400, 440, 81, 31}, "START!", Gothic(19, true));
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setGeometry(32, 448, 273, 16);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);

  PageControl1 = new QTabWidget(this);
  // The tabs take the full width of 609 and end at 16 + 409 = 425, which leaves the strip below
  // for the progress bar at 448 and the start button at 440.
  PageControl1->setGeometry(0, 16, 609, 409);
  // The font is set on the tab bar alone. Set on the whole tab widget, it would be inherited by
  // the pages and the controls on them.
  PageControl1->tabBar()->setFont(Gothic(15, true));
  // The pages start without a parent. addTab below places them inside the tab widget, which from
  // then on owns and deletes them.
  TabSheet1 = new QWidget();
  TabSheet2 = new QWidget();
  TabSheet3 = new QWidget();
  PageControl1->addTab(TabSheet1, "設定");
  PageControl1->addTab(TabSheet2, "結果");
  PageControl1->addTab(TabSheet3, "実験");
  PageControl1->setCurrentWidget(TabSheet1);
}

// Each control carries its member's name, so tests and tools can find it by name.
void TForm1::NameControls() {
// The macro writes the pointer and the member's own spelling from one word: TALUVO_NAMED(Button1)
// gives {Button1, "Button1"}. Renaming a member therefore renames the object too, and a search by
// name has to follow.
#define TALUVO_NAMED(control) std::pair<QObject*, const char*>(control, #control)
  // The element type is QObject because the table holds menu actions as well as widgets. A new
  // control gets its object name only when it is added here.
  const std::pair<QObject*, const char*> controls[] = {TALUVO_NAMED(Label18),
                                                       TALUVO_NAMED(Button1),
                                                       TALUVO_NAMED(ProgressBar1),
                                                       TALUVO_NAMED(PageControl1),
                                                       TALUVO_NAMED(TabSheet1),
                                                       TALUVO_NAMED(TabSheet2),
                                                       TALUVO_NAMED(TabSheet3),
                                                       TALUVO_NAMED(GroupBox1),
                                                       TALUVO_NAMED(Label10),
                                                       TALUVO_NAMED(Label21),
                                                       TALUVO_NAMED(Label22),
                                                       TALUVO_NAMED(Label2),
                                                       TALUVO_NAMED(Label23),
                                                       TALUVO_NAMED(Label19),
                                                       TALUVO_NAMED(GroupBox3),
                                                       TALUVO_NAMED(Label8),
                                                       TALUVO_NAMED(Label9),
                                                       TALUVO_NAMED(Label13),
                                                       TALUVO_NAMED(Label12),
                                                       TALUVO_NAMED(Label11),
                                                       TALUVO_NAMED(Label20),
                                                       TALUVO_NAMED(Label24),
                                                       TALUVO_NAMED(GroupBox2),
                                                       TALUVO_NAMED(Label14),
                                                       TALUVO_NAMED(RadioButton1),
                                                       TALUVO_NAMED(RadioButton2),
                                                       TALUVO_NAMED(RadioButton3),
                                                       TALUVO_NAMED(Edit2),
                                                       TALUVO_NAMED(Edit3),
                                                       TALUVO_NAMED(Edit9),
                                                       TALUVO_NAMED(Edit10),
                                                       TALUVO_NAMED(Edit4),
                                                       TALUVO_NAMED(Edit7),
                                                       TALUVO_NAMED(Panel1),
                                                       TALUVO_NAMED(Label6),
                                                       TALUVO_NAMED(Label7),
                                                       TALUVO_NAMED(Button2),
                                                       TALUVO_NAMED(CheckBox1),
                                                       TALUVO_NAMED(Panel2),
                                                       TALUVO_NAMED(Label3),
                                                       TALUVO_NAMED(Label5),
                                                       TALUVO_NAMED(Label16),
                                                       TALUVO_NAMED(Label17),
                                                       TALUVO_NAMED(Label25),
                                                       TALUVO_NAMED(Label26),
                                                       TALUVO_NAMED(RadioGroup2),
                                                       TALUVO_NAMED(GroupBox4),
                                                       TALUVO_NAMED(Label1),
                                                       TALUVO_NAMED(Label4),
                                                       TALUVO_NAMED(Label15),
                                                       TALUVO_NAMED(Edit1),
                                                       TALUVO_NAMED(Edit6),
                                                       TALUVO_NAMED(Edit8),
                                                       TALUVO_NAMED(CheckBox2),
                                                       TALUVO_NAMED(Chart1),
                                                       TALUVO_NAMED(Chart3),
                                                       TALUVO_NAMED(StringGrid1),
                                                       TALUVO_NAMED(PopupMenu1),
                                                       TALUVO_NAMED(PopupMenu2),
                                                       TALUVO_NAMED(PopupMenu3),
                                                       TALUVO_NAMED(N1),
                                                       TALUVO_NAMED(SaveasBitmap1),
                                                       TALUVO_NAMED(CopytoClipboad1),
                                                       TALUVO_NAMED(SaveasBitmap2),
                                                       TALUVO_NAMED(CopytoClipboad2),
                                                       TALUVO_NAMED(Label27),
                                                       TALUVO_NAMED(Label28),
                                                       TALUVO_NAMED(Label29),
                                                       TALUVO_NAMED(Label30),
                                                       TALUVO_NAMED(Label31),
                                                       TALUVO_NAMED(RadioGroup1),
                                                       TALUVO_NAMED(CheckBox3),
                                                       TALUVO_NAMED(CheckBox4),
                                                       TALUVO_NAMED(CheckBox5),
                                                       TALUVO_NAMED(CheckBox6),
                                                       TALUVO_NAMED(CheckBox7),
                                                       TALUVO_NAMED(CheckBox8),
                                                       TALUVO_NAMED(CheckBox9),
                                                       TALUVO_NAMED(CheckBox10),
                                                       TALUVO_NAMED(CheckBox11),
                                                       TALUVO_NAMED(Edit11),
                                                       TALUVO_NAMED(Edit12),
                                                       TALUVO_NAMED(Edit13),
                                                       TALUVO_NAMED(Edit14),
                                                       TALUVO_NAMED(Edit15),
                                                       TALUVO_NAMED(Edit16),
                                                       TALUVO_NAMED(Edit17),
                                                       TALUVO_NAMED(Edit18),
                                                       TALUVO_NAMED(Edit19),
                                                       TALUVO_NAMED(Edit20),
                                                       TALUVO_NAMED(Edit21),
                                                       TALUVO_NAMED(Edit22),
                                                       TALUVO_NAMED(Edit23),
                                                       TALUVO_NAMED(Edit24),
                                                       TALUVO_NAMED(Edit25),
                                                       TALUVO_NAMED(Edit26),
                                                       TALUVO_NAMED(Edit27),
                                                       TALUVO_NAMED(Edit28),
                                                       TALUVO_NAMED(Edit29),
                                                       TALUVO_NAMED(Edit30),
                                                       TALUVO_NAMED(Edit31),
                                                       TALUVO_NAMED(Edit32),
                                                       TALUVO_NAMED(Edit33),
                                                       TALUVO_NAMED(Edit34),
                                                       TALUVO_NAMED(Edit35),
                                                       TALUVO_NAMED(Edit36),
                                                       TALUVO_NAMED(Button3)};
#undef TALUVO_NAMED
  // Each pointer is used without a check, so every control in the table must exist by now.
  for (const auto& [control, name] : controls) {
    control->setObjectName(name);
  }
}

// Runs a handler and turns an exception derived from std::exception into an error box. Handlers
// are called from Qt's event loop, which exceptions must not pass through, so a handler bound
// without this wrapper could end the program. The message is read as UTF-8, and whatever the
// handler changed before it threw stays changed.
template <class Handler>
void TForm1::Guarded(Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    messages_.ShowError(QString::fromUtf8(error.what()));
  }
}

// Binds a push button so that a click arriving right after a refused field is dropped. Say the
// user types a bad value and presses START!: the field loses the focus, its exit handler calls
// Refuse, and the click that follows must not start a run with the value just put back.
void TForm1::BindClick(QAbstractButton* button, void (TForm1::*handler)()) {
  connect(button, &QAbstractButton::clicked, this, [this, handler] {
    if (refusalJustShown_) {
      // The flag is used up by the one click it drops, so the next press works again even if the
      // timer in Refuse has not fired yet.
      refusalJustShown_ = false;
      return;
    }
    Guarded([this, handler] { (this->*handler)(); });
  });
}

// Binds the check made when the user leaves a field. It does not look at refusalJustShown_, so a
// refusal in one field never suppresses the check of another.
void TForm1::BindExit(ExitEdit* field, void (TForm1::*handler)()) {
  connect(field, &ExitEdit::exited, this,
          [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
}

// Called to turn down what was typed in a field: it tells the user why, takes back the last edit
// and arms the flag that BindClick reads. The flag is set after the notice, so that it covers the
// click still to come.
void TForm1::Refuse(const QString& message, ExitEdit* field) {
  messages_.ShowNotice(message);
  field->UndoLastEdit();
  // The button press that moved the focus out of the field is still on its way.
  refusalJustShown_ = true;
  // A zero timer fires once control is back in the event loop, after the events at hand. Without
  // it, a refusal caused by the Tab key, with no click behind it, would leave the flag set and
  // swallow the user's next real click. Passing this as context drops the call if the form is gone
  // by then.
  QTimer::singleShot(0, this, [this] { refusalJustShown_ = false; });
}

// Connects the controls to their handlers and must run once only, since a second pass would
// connect everything twice and run each handler twice per action. Push buttons go through
// BindClick, fields through BindExit, and the remaining controls through the two forms of
// connection below.
void TForm1::BindHandlers() {
  BindClick(Button1, &TForm1::Button1Click);
  BindClick(Button2, &TForm1::Button2Click);
  BindClick(Button3, &TForm1::Button3Click);

  // Only these seven fields are bound to an exit handler here. Edit6 and Edit8, which ReadSettings
  // also reads, are not among them.
  BindExit(Edit1, &TForm1::Edit1Exit);
  BindExit(Edit2, &TForm1::Edit2Exit);
  BindExit(Edit3, &TForm1::Edit3Exit);
  BindExit(Edit4, &TForm1::Edit4Exit);
  BindExit(Edit7, &TForm1::Edit7Exit);
  BindExit(Edit9, &TForm1::Edit9Exit);
  BindExit(Edit10, &TForm1::Edit10Exit);

  // Switches run their handlers even after a refusal: their own state has already changed.
  auto bind = [this](auto* sender, auto signal, void (TForm1::*handler)()) {
    // The sender and signal types are left open so that one helper serves radio groups, check
    // boxes and menu actions. The lambda takes no arguments, and Qt then drops those the signal
    // carries, such as the checked state; a handler has to ask the control itself.
    connect(sender, signal, this,
            [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
  };
  // A service-model button acts when it becomes selected, not when it is clicked again.
  for (auto [button, handler] : {std::pair{RadioButton1, &TForm1::RadioButton1Click},
                                 std::pair{RadioButton2, &TForm1::RadioButton2Click},
                                 std::pair{RadioButton3, &TForm1::RadioButton3Click}}) {
    // Changing the choice emits toggled twice, once from the button that goes off and once from
    // the one that goes on. Going from RadioButton1 to RadioButton2, only RadioButton2Click runs,
    // because the other signal carries false. Unlike clicked, toggled also fires when code changes
    // the selection, so the handler runs then too.
    connect(button, &QRadioButton::toggled, this, [this, handler](bool selected) {
      if (selected) {
        Guarded([this, handler] { (this->*handler)(); });
      }
    });
  }
  bind(RadioGroup2, &RadioGroup::clicked, &TForm1::RadioGroup2Click);
  // A check box emits clicked for the user's action but not for setChecked, so code that ticks one
  // of these boxes has to do the handler's work itself.
  bind(CheckBox1, &QCheckBox::clicked, &TForm1::CheckBox1Click);
  bind(CheckBox2, &QCheckBox::clicked, &TForm1::CheckBox2Click);
  bind(RadioGroup1, &RadioGroup::clicked, &TForm1::RadioGroup1Click);
  bind(CheckBox3, &QCheckBox::clicked, &TForm1::CheckBox3Click);
  bind(CheckBox4, &QCheckBox::clicked, &TForm1::CheckBox4Click);
  bind(CheckBox5, &QCheckBox::clicked, &TForm1::CheckBox5Click);
  bind(CheckBox6, &QCheckBox::clicked, &TForm1::CheckBox6Click);
  bind(CheckBox7, &QCheckBox::clicked, &TForm1::CheckBox7Click);
  bind(CheckBox8, &QCheckBox::clicked, &TForm1::CheckBox8Click);
  bind(CheckBox9, &QCheckBox::clicked, &TForm1::CheckBox9Click);
  bind(CheckBox10, &QCheckBox::clicked, &TForm1::CheckBox10Click);
  bind(CheckBox11, &QCheckBox::clicked, &TForm1::CheckBox11Click);
  bind(N1, &QAction::triggered, &TForm1::N1Click);
  bind(SaveasBitmap1, &QAction::triggered, &TForm1::SaveasBitmap1Click);
  // This action leads to N2Click, while the other four menu actions lead to handlers that carry
  // their own names.
  bind(CopytoClipboad1, &QAction::triggered, &TForm1::N2Click);
  bind(SaveasBitmap2, &QAction::triggered, &TForm1::SaveasBitmap2Click);
  bind(CopytoClipboad2, &QAction::triggered, &TForm1::CopytoClipboad2Click);
}

// The keyboard order follows each parent's tab indices, depth first.
void TForm1::SetTabOrder() {
  // The list is the whole keyboard order, so a new control that takes the focus belongs here at
  // its place. Radio groups are entered by their single items, since those are what the focus
  // stops at.
  const std::vector<QWidget*> order = {
      Button1, PageControl1,
      // settings tab
      Edit2, Edit3, Edit9, Edit10, Edit4, Edit7, RadioButton1, RadioButton2, RadioButton3, Button2,
      CheckBox1, RadioGroup2->Item(0), RadioGroup2->Item(1), Edit1, Edit6, Edit8, CheckBox2,
      // results tab
      Chart1, Chart3, StringGrid1,
      // experiment tab
      CheckBox3, CheckBox4, CheckBox5, CheckBox6, RadioGroup1->Item(0), RadioGroup1->Item(1),
      RadioGroup1->Item(2), CheckBox7, CheckBox8, CheckBox9, CheckBox10, CheckBox11, Edit11, Edit12,
      Edit13, Edit14, Edit15, Edit16, Edit17, Edit18, Edit19, Edit20, Edit21, Edit22, Edit23,
      Edit24, Edit25, Edit26, Edit27, Edit28, Edit29, Edit30, Edit31, Edit32, Edit33, Edit34,
      Edit35, Edit36, Button3};
  // Each call links one neighbouring pair: for A, B, C the calls are (A, B) and then (B, C). They
  // have to run from front to back, because each call places the second widget right after the
  // first. Starting at 1 keeps order[i - 1] inside the list.
  for (std::size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(order[i - 1], order[i]);
  }
}

// Gathers the single-run entries exactly as they stand in the controls. Numbers stay text and
// nothing is checked or converted, so an empty or malformed entry passes through to whoever reads
// the result.
SingleRunEntries TForm1::ReadSettings() const {
  SingleRunEntries e;
  // The numbers in the field names do not follow the order of the entries: r comes from Edit9, k
  // from Edit10 and s from Edit1. Check the pairing here before moving or renaming a field.
  e.r = Edit9->text().toStdString();
  e.k = Edit10->text().toStdString();
  e.s = Edit1->text().toStdString();
  e.unbounded = CheckBox2->isChecked();
  // The text of Edit8 is taken along even when CheckBox2 is ticked, so a reader has to look at
  // unbounded as well.
  e.N = Edit8->text().toStdString();
  // Only index 1 means mean times; any other index is read as rates.
  e.inputMode = RadioGroup2->ItemIndex() == 1 ? InputMode::MeanTimes : InputMode::Rates;
  // RadioButton3 is not asked: when neither of the first two is selected, the choice is Constant.
  e.service = RadioButton1->isChecked()   ? ServiceChoice::Erlang
              : RadioButton2->isChecked() ? ServiceChoice::Uniform
                                          : ServiceChoice::Constant;
  // Edit2 and Edit3 are copied alike in both input modes, so lambda and mu can only be interpreted
  // together with inputMode.
  e.lambda = Edit2->text().toStdString();
  e.mu = Edit3->text().toStdString();
  // The two limits are read whatever the service choice is, so they may hold text that the chosen
  // model does not use.
  e.min = Edit4->text().toStdString();
  e.max = Edit7->text().toStdString();
  e.allowOverload = CheckBox1->isChecked();
  e.T = Edit6->text().toStdString();
  return e;
}

// Turns the field named by an EntryField into the control itself, in the type that Refuse takes.
// The form keeps ownership of the returned control.
ExitEdit* TForm1::FieldOf(EntryField field) const {
  switch (field) {
    case EntryField::Edit9:
      return Edit9;
    case EntryField::Edit10:
      return Edit10;
    case EntryField::Edit1:
      return Edit1;
    case EntryField::Edit8:
      return Edit8;
    case EntryField::Edit2:
      return Edit2;
    case EntryField::Edit3:
      return Edit3;
    case EntryField::Edit4:
      return Edit4;
    case EntryField::Edit7:
      return Edit7;
    // Edit6 leaves the switch and shares the return after it, so every path returns a field. With
    // no default label, a compiler can warn when a new EntryField has no case; until it gets one,
    // it would lead to Edit6.
    case EntryField::Edit6:
      break;
  }
  return Edit6;
}
