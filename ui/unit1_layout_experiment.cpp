// The experiment tab: the batch switch, eight sweep rows (box, From, To, Step), the service
// model of the batch, the trial count and the result file.

#include "ui/layout_helpers.h"
#include "ui/look.h"
#include "ui/unit1.h"

using layout::Label;
using look::Gothic;

namespace {

// Fields and boxes of the tab start disabled with the inactive look.
void Inactive(QWidget* widget) {
  widget->setEnabled(false);
  // The background is not touched here; the entry fields and CheckBox4 set theirs separately.
  look::SetTextColor(widget, look::InactiveCaption());
}

}  // namespace

// Places everything at fixed pixel positions on TabSheet3, which must already exist. The starting
// look is set directly, without running a handler, so it has to agree with an unchecked CheckBox3.
void TForm1::BuildExperimentTab() {
  QWidget* tab = TabSheet3;
  const QFont bold13 = Gothic(13, true);
  const QFont bold15 = Gothic(15, true);

  Label28 = Label(tab, {400, 192, 181, 13}, "同一パラメ－タによる試行回数", bold13);
  // One label captions three columns, so the spaces in its text do the aligning. Each of these
  // labels starts 8 pixels right of its From field: 88 over 80, 368 over 360, 208 over 200.
  Label29 = Label(tab, {88, 88, 160, 15}, "From      To      Step", bold15);
  Label30 = Label(tab, {368, 88, 160, 15}, "From      To      Step", bold15);
  Label31 = Label(tab, {208, 184, 160, 15}, "From      To      Step", bold15);
  Label27 = Label(tab, {32, 72, 155, 13}, "到着モデル\u3000アーラン分布", bold13);
  for (QLabel* label : {Label27, Label28, Label29, Label30, Label31}) {
    look::SetTextColor(label, look::InactiveCaption());
  }

  // The order of the items matters: RadioGroup1Click and StartBatch work with the index, not the
  // caption.
  RadioGroup1 = new RadioGroup("サービスモデル", {"アーラン分布", "一様分布", "一定分布"}, 1, tab);
  RadioGroup1->setGeometry(16, 184, 105, 145);
  RadioGroup1->setFont(Gothic(12, true));
  RadioGroup1->ArrangeItems();
  // Gives RadioGroup1Click an index it accepts when the batch is first switched on.
  RadioGroup1->SetItemIndex(0);
  Inactive(RadioGroup1);

  // Not passed through Inactive, since this box is what enables the others.
  CheckBox3 = layout::CheckBox(tab, {32, 32, 145, 17}, "バッチ処理を行う", bold15, false);
  auto sweepBox = [&](const QRect& geometry, const QString& caption) {
    QCheckBox* box = layout::CheckBox(tab, geometry, caption, bold15, false);
    Inactive(box);
    return box;
  };
  CheckBox4 = sweepBox({24, 104, 41, 17}, " ｒ");
  look::SetColor(CheckBox4, look::ButtonFace());
  CheckBox5 = sweepBox({24, 136, 41, 17}, "λ");
  CheckBox6 = sweepBox({136, 200, 41, 17}, " k");
  CheckBox7 = sweepBox({136, 232, 49, 17}, "μ");
  CheckBox8 = sweepBox({136, 264, 57, 17}, "Min.");
  CheckBox9 = sweepBox({136, 296, 57, 17}, "Max.");
  CheckBox10 = sweepBox({304, 104, 41, 17}, " s");
  CheckBox11 = sweepBox({304, 136, 49, 17}, " N");

  // The default width of 57 fits columns 64 pixels apart: a field at 80 ends at 137 and the next
  // starts at 144.
  auto field = [&](int x, int y, const QString& text, int width = 57) {
    ExitEdit* edit = layout::Edit(tab, {x, y, width, 23}, text, bold15);
    Inactive(edit);
    look::SetColor(edit, look::ButtonFace());
    return edit;
  };
  // Each row of three shares its y with its sweep box, here 104 with CheckBox4. The texts are only
  // starting values; StartBatch passes on whatever the fields hold, as strings.
  Edit11 = field(80, 104, "1");
  Edit12 = field(144, 104, "10");
  Edit13 = field(208, 104, "2");
  Edit14 = field(80, 136, "0.10");
  Edit15 = field(144, 136, "0.80");
  Edit16 = field(208, 136, "0.10");
  Edit17 = field(360, 104, "1");
  Edit18 = field(424, 104, "5");
  Edit19 = field(488, 104, "1");
  Edit20 = field(360, 136, "10");
  Edit21 = field(424, 136, "50");
  Edit22 = field(488, 136, "10");
  Edit23 = field(200, 200, "1");
  Edit24 = field(264, 200, "10");
  Edit25 = field(328, 200, "2");
  Edit26 = field(200, 232, "0.10");
  Edit27 = field(264, 232, "0.80");
  Edit28 = field(328, 232, "0.10");
  Edit29 = field(200, 264, "0.10");
  Edit30 = field(264, 264, "0.50");
  Edit31 = field(328, 264, "0.10");
  Edit32 = field(200, 296, "0.50");
  Edit33 = field(264, 296, "0.80");
  Edit34 = field(328, 296, "0.10");
  Edit35 = field(456, 216, "10", 65);
  // Starts empty; the user types a name or Button3Click fills it in.
  Edit36 = field(408, 296, "", 169);

  // Works on a copy, so bold15 keeps its family while the button keeps the same size and weight.
  // The families are tried in order.
  QFont buttonFont = bold15;
  buttonFont.setFamilies({"Lucida Sans Unicode", "DejaVu Sans", "sans-serif"});
  Button3 = layout::Button(tab, {448, 256, 81, 25}, "保存先・・・", buttonFont);
  Button3->setEnabled(false);
  // Set here rather than through Inactive because the button starts with a different text colour.
  look::SetTextColor(Button3, look::InactiveCaptionText());
}
