// The experiment tab's switches: the batch box with its active and inactive looks, the eight
// sweep boxes, the batch's service model and the choice of the result file.

#include "ui/look.h"
#include "ui/unit1.h"

namespace {

// Switches the batch controls of the experiment tab between a usable and a greyed look. CheckBox3
// is the master switch: turning it on enables the common controls and lets the selected service
// model decide which sweep boxes are usable, and turning it off greys the tab and clears the sweep
// boxes. A click on a sweep box passes its own checked state to its From, To and Step fields. The
// state lives in the widgets alone, and StartBatch reads it from there.
QColor WindowText() {
  return QColor(0, 0, 0);
}

void ActiveLook(QWidget* field) {
  field->setEnabled(true);
  look::SetColor(field, look::WindowColor());
  look::SetTextColor(field, WindowText());
}

void InactiveLook(QWidget* field) {
  field->setEnabled(false);
  look::SetColor(field, look::ButtonFace());
  look::SetTextColor(field, look::InactiveCaption());
}

// Sets both the enabled state and the colours, so running it twice with the same value changes
// nothing.
void SweepFieldsLook(bool active, std::initializer_list<ExitEdit*> fields) {
  for (ExitEdit* field : fields) {
    active ? ActiveLook(field) : InactiveLook(field);
  }
}

}  // namespace

void TForm1::CheckBox3Click() {
  const std::vector<QCheckBox*> boxes = {CheckBox4, CheckBox5, CheckBox6,  CheckBox7,
                                         CheckBox8, CheckBox9, CheckBox10, CheckBox11};
  const std::vector<QLabel*> labels = {Label27, Label28, Label29, Label30, Label31};
  if (CheckBox3->isChecked()) {
    // CheckBox8 and CheckBox9 are left out because RadioGroup1Click decides about them. It also
    // disables CheckBox6 again unless the first model is selected, so it has to run after this
    // loop.
    for (QWidget* control :
         std::initializer_list<QWidget*>{CheckBox4, CheckBox5, CheckBox6, CheckBox7, CheckBox10,
                                         CheckBox11, RadioGroup1, Edit35, Edit36, Button3}) {
      control->setEnabled(true);
    }
    for (QWidget* control : boxes) {
      look::SetTextColor(control, WindowText());
    }
    for (QWidget* control : std::initializer_list<QWidget*>{RadioGroup1, Edit35, Edit36, Button3}) {
      look::SetTextColor(control, WindowText());
    }
    for (QLabel* label : labels) {
      look::SetTextColor(label, WindowText());
    }
    look::SetColor(Edit35, look::WindowColor());
    look::SetColor(Edit36, look::WindowColor());
    // The boxes follow the model selected in the group, so the two always agree.
    RadioGroup1Click();
    return;
  }

  for (QWidget* control : boxes) {
    control->setEnabled(false);
    look::SetTextColor(control, look::InactiveCaption());
  }
  for (QWidget* control : std::initializer_list<QWidget*>{RadioGroup1, Edit35, Edit36, Button3}) {
    control->setEnabled(false);
  }
  for (QLabel* label : labels) {
    look::SetTextColor(label, look::InactiveCaption());
  }
  // Unchecking a box from here runs its own handler, as a click would.
  for (QCheckBox* box : boxes) {
    // setChecked does not emit clicked, so the signal is raised by hand. The mark must be cleared
    // first, because the handlers read isChecked() and take no argument.
    if (box->isChecked()) {
      box->setChecked(false);
      box->clicked(false);
    }
  }
  for (QWidget* control : std::initializer_list<QWidget*>{RadioGroup1, Edit35, Edit36, Button3}) {
    look::SetTextColor(control, look::InactiveCaption());
  }
  look::SetColor(Edit35, look::ButtonFace());
  look::SetColor(Edit36, look::ButtonFace());
  // Covers the fields of all eight rows, whichever boxes were checked; for the boxes just cleared
  // it repeats what their handlers do.
  SweepFieldsLook(false, {Edit11, Edit12, Edit13, Edit14, Edit15, Edit16, Edit17, Edit18,
                          Edit19, Edit20, Edit21, Edit22, Edit23, Edit24, Edit25, Edit26,
                          Edit27, Edit28, Edit29, Edit30, Edit31, Edit32, Edit33, Edit34});
}

void TForm1::CheckBox4Click() {
  SweepFieldsLook(CheckBox4->isChecked(), {Edit11, Edit12, Edit13});
}
void TForm1::CheckBox5Click() {
  SweepFieldsLook(CheckBox5->isChecked(), {Edit14, Edit15, Edit16});
}
// Field numbers do not follow box numbers: CheckBox6 owns Edit23 to Edit25, while CheckBox10 owns
// Edit17 to Edit19. The same groups are listed in StartBatch, so change both together.
void TForm1::CheckBox6Click() {
  SweepFieldsLook(CheckBox6->isChecked(), {Edit23, Edit24, Edit25});
}
void TForm1::CheckBox7Click() {
  SweepFieldsLook(CheckBox7->isChecked(), {Edit26, Edit27, Edit28});
}
void TForm1::CheckBox8Click() {
  SweepFieldsLook(CheckBox8->isChecked(), {Edit29, Edit30, Edit31});
}
void TForm1::CheckBox9Click() {
  SweepFieldsLook(CheckBox9->isChecked(), {Edit32, Edit33, Edit34});
}
void TForm1::CheckBox10Click() {
  SweepFieldsLook(CheckBox10->isChecked(), {Edit17, Edit18, Edit19});
}
void TForm1::CheckBox11Click() {
  SweepFieldsLook(CheckBox11->isChecked(), {Edit20, Edit21, Edit22});
}

// The index follows the item order given in BuildExperimentTab. Index 0 (Erlang) allows CheckBox6
// and CheckBox7, 1 (uniform) allows CheckBox7, CheckBox8 and CheckBox9, and 2 (constant) allows
// CheckBox7 alone. Any other index leaves the boxes as they are.
void TForm1::RadioGroup1Click() {
  const int index = RadioGroup1->ItemIndex();
  if (index < 0 || index > 2) {
    return;
  }
  CheckBox6->setEnabled(index == 0);
  CheckBox7->setEnabled(true);
  CheckBox8->setEnabled(index == 1);
  CheckBox9->setEnabled(index == 1);
}

void TForm1::Button3Click() {
  if (SaveDialog3->Execute()) {
    Edit36->setText(SaveDialog3->FileName());
  }
  // Compares case-sensitively: "run" becomes "run.txt" and "run.txt" stays as it is.
  if (!Edit36->text().contains(".txt", Qt::CaseSensitive)) {
    Edit36->setText(Edit36->text() + ".txt");
  }
}
