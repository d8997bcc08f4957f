/*
 * Checks the helpers that build VCL-style controls in code. Each control must land in its parent
 * under its name and bounds, and be owned by the form so that FindComponent finds it. Every test
 * starts from a 400 by 300 form holding GroupBox1 at 100,50, so positions inside the group are
 * offset by that much in the form's client area. Further tests cover auto-sizing labels, labelled
 * edits, button commands and dialog frames.
 */
#include <array>
#include <string>

#include <QTest>

#include "platform/vcl/control_builders.h"
#include "platform/vcl/testing/scripted_user.h"
#include "test_forms.h"

using namespace vcl;

namespace {

class ControlBuildersTest : public vcl::testing::FormTest {
protected:
  ControlBuildersTest() {
    Application->CreateForm(form);
    form->SetClientWidth(400);
    form->SetClientHeight(300);
    group = AddGroupBox(form, "GroupBox1", "Group", {100, 50, 280, 230});
  }
  TForm *form = nullptr;
  TGroupBox *group = nullptr;
};

struct Geometry {
  int left, top, width, height;
  // Defaulted equality lets whole bounds be compared, and printed on failure, in one check.
  friend bool operator==(const Geometry &, const Geometry &) = default;
};

Geometry geometryOf(const TControl *c) {
  return {c->Left(), c->Top(), c->Width(), c->Height()};
}

TEST_F(ControlBuildersTest, EachControlStandsInItsParentUnderItsNameAtItsBounds) {
  const std::array<const char *, 3> words{"Land", "Air", "Sea"};
  struct Case {
    TControl *control;
    const char *name;
    Geometry at;
  };
  // AddRule takes only a width; its height comes out as 2 pixels.
  const Case cases[] = {
      {group, "GroupBox1", {100, 50, 280, 230}},
      {AddEdit(group, "Edit1", {8, 20, 56, 21}), "Edit1", {8, 20, 56, 21}},
      {AddCheckBox(group, "CheckBox1", "Magic bar", {8, 44, 146, 17}),
       "CheckBox1",
       {8, 44, 146, 17}},
      {AddComboBox(group, "ComboBox1", {8, 64, 120, 21}, words), "ComboBox1", {8, 64, 120, 21}},
      {AddListBox(group, "ListBox1", {130, 20, 140, 80}, words), "ListBox1", {130, 20, 140, 80}},
      {AddPanel(group, "Panel1", {8, 110, 100, 50}, TBevelCut::bvLowered),
       "Panel1",
       {8, 110, 100, 50}},
      {AddRule(group, "Rule1", 8, 170, 150), "Rule1", {8, 170, 150, 2}},
      {AddButton(group, "Button1", "Copy", {8, 180, 44, 21}), "Button1", {8, 180, 44, 21}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(form->FindComponent(c.name), c.control) << "owned by the form";
    EXPECT_EQ(geometryOf(c.control), c.at);
    // The widget sits at those pixels of the window's client area.
    const QPoint inClient = c.control->Widget()->mapTo(form->ClientWidget(), QPoint(0, 0));
    // The group's own bounds are already client coordinates, so no offset is added for it. A child
    // such as Edit1 at 8,20 must appear at 108,70.
    const int groupLeft = c.control == group ? 0 : 100, groupTop = c.control == group ? 0 : 50;
    EXPECT_EQ(inClient, QPoint(groupLeft + c.at.left, groupTop + c.at.top));
  }
  auto *list = form->Find<TComboBox>("ComboBox1");
  EXPECT_EQ(list->Items().ToVector(), (std::vector<std::string>{"Land", "Air", "Sea"}));
  EXPECT_EQ(form->Find<TListBox>("ListBox1")->Items().ToVector(),
            (std::vector<std::string>{"Land", "Air", "Sea"}));
  EXPECT_EQ(form->Find<TCheckBox>("CheckBox1")->Caption(), "Magic bar");
  EXPECT_EQ(form->Find<TPanel>("Panel1")->BevelOuter(), TBevelCut::bvLowered);
  EXPECT_EQ(form->Find<TBevel>("Rule1")->Shape(), TBevelShape::bsTopLine);
}

TEST_F(ControlBuildersTest, ALabelTakesItsCaptionsSizeUnlessItIsFixed) {
  const std::string caption = "Right button Action";
  // AddLabel gets only a position and sizes itself to its caption, while AddFixedLabel keeps the
  // given box and can cut its caption short.
  auto *grown = AddLabel(group, "Label1", caption, 8, 6, "What a right click does");
  auto *fixed = AddFixedLabel(group, "Label2", caption, {8, 30, 40, 21}, TAlignment::taCenter);
  // Sizes and clipping are checked only after the form has been shown.
  form->Show();

  EXPECT_EQ(geometryOf(grown).left, 8);
  EXPECT_EQ(geometryOf(grown).top, 6);
  EXPECT_GT(grown->Width(), 40) << "the whole caption shows";
  EXPECT_TRUE(grown->AutoSize());
  EXPECT_EQ(grown->Hint(), "What a right click does");

  EXPECT_EQ(geometryOf(fixed), (Geometry{8, 30, 40, 21}));
  EXPECT_FALSE(fixed->AutoSize());
  EXPECT_EQ(fixed->Alignment(), TAlignment::taCenter);
  EXPECT_EQ(fixed->Caption(), caption);
  EXPECT_EQ(user.ClippedCaptions(form), std::vector<std::string>{"Label2"})
      << "only the fixed one is cut";
}

TEST_F(ControlBuildersTest, ALabelledEditHasItsLabelFirstAndThreePixelsLower) {
  auto *edit = AddLabelledEdit(group, "e_hp", "lble_hp", "Hit point", 8, {104, 42, 50, 21},
                               "Unit Hit points");
  auto *label = form->Find<TLabel>("lble_hp");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Parent(), group);
  EXPECT_EQ(label->Caption(), "Hit point");
  EXPECT_EQ(label->Left(), 8);
  // The label stands 3 pixels below the edit's top (42 plus 3 is 45), at the given left of 8.
  EXPECT_EQ(label->Top(), 45);
  EXPECT_EQ(geometryOf(edit), (Geometry{104, 42, 50, 21}));
  EXPECT_EQ(label->Hint(), "Unit Hit points");
  EXPECT_EQ(edit->Hint(), "Unit Hit points");
  // The label is made first, so it comes before the edit among the group's controls.
  ASSERT_EQ(group->ControlCount(), 2);
  EXPECT_EQ(group->Controls(0), label);
  EXPECT_EQ(group->Controls(1), edit);
}

TEST_F(ControlBuildersTest, AButtonClickedWithTheMouseRunsTheCommandAfterBeforeCommand) {
  vcltest::Log log;
  form->BeforeCommand = [&](TObject *) { log.Add("before"); };
  // The handler gets the button as its sender, so the button's name is what gets logged.
  auto *button = AddButton(form, "Button1", "Map info", {76, 8, 114, 28}, [&](TObject *sender) {
    log.Add(static_cast<TButton *>(sender)->Name());
  });
  form->Show();
  // A real mouse click is used instead of a direct call, so the test covers the whole path through
  // BeforeCommand to the command.
  QTest::mouseClick(button->Widget(), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(log.Joined(), "before Button1");
  EXPECT_EQ(button->Caption(), "Map info");
}

TEST_F(ControlBuildersTest, TheDialogFrameKeepsTheBorderIconsUnlessItIsGivenOthers) {
  TForm *small = nullptr;
  Application->CreateForm(small);
  // The icons are recorded first, so the check can show that SetDialogFrame left them alone.
  const TBorderIcons before = small->BorderIcons();
  SetDialogFrame(*small, "Map info", 440, 221);
  EXPECT_EQ(small->BorderStyle(), TFormBorderStyle::bsDialog);
  EXPECT_EQ(small->BorderIcons(), before);
  EXPECT_EQ(small->Caption(), "Map info");
  EXPECT_EQ(small->ClientWidth(), 440);
  EXPECT_EQ(small->ClientHeight(), 221);

  // An explicit icon set of 0 replaces the icons and leaves none.
  SetDialogFrame(*small, "About...", 240, 358, 0);
  EXPECT_EQ(small->BorderIcons(), 0u);
  EXPECT_EQ(small->ClientWidth(), 240);
  EXPECT_EQ(small->ClientHeight(), 358);
}

} // namespace
