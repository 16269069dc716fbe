// The control's small dialogs and pickers under Wine, as real windows on a real control window: the
// text and oblique-dimension commands run from command strings and clicks on the view and open the
// product's own dialogs, which scripts answer; the colour box on the control's document recolours a
// selection; the plug-ins' linetype and lineweight pickers in a dialog of their own.
#include "control/dialogs/win/CDrawTextDialog.h"
#include "control/dialogs/win/CObliqueDimDialog.h"
#include "control/window/win/KvColorComboBox.h"
#include "control/window/win/KvLineComboBoxes.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/control/api/win/ControlWindowFixture.h"
#include "tests/control/commands/StartedControlTestKit.h"
#include "tests/control/window/win/WindowPixels.h"
#include "tests/drawing/EntityTestKit.h"

#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoDataFields.h"
#include "control/api/TarvoEvents.h"
#include "control/window/CCmdChildDlg.h"
#include "control/window/COcxDoc.h"
#include "control/window/KvControlShell.h"

#include "control/window/KvPropertyBoxes.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvUndo.h"
#include "drawing/dimensions/KcDbAlignedDimension.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KvColorServices.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KvArxServices.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"

#include "afx/test/AppFixture.h"
#include "afx/test/MessageBoxScript.h"
#include "afx/test/win/CommonDialogScript.h"
#include "afx/test/win/ModalScript.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using afx::test::ModalScript;

std::string Narrow(const CString& text) { return text.ToUtf8().GetString(); }

class EventNames : public ITarvoCustomEventBase {
 public:
  EventNames() { InitCallCustomEvent(this); }
  ~EventNames() { InitCallCustomEvent(nullptr); }
  EventNames(const EventNames&) = delete;
  EventNames& operator=(const EventNames&) = delete;
  bool CallCustomEvent(COcxDlg*, const wchar_t* name, KvResbuf* params, CString&) override {
    std::string line;
    for (const wchar_t* c = name; *c != 0; ++c) {
      line += static_cast<char>(*c);
    }
    if (line != "Kv_UpdateDisplay") {
      names.push_back(line);
      counts.push_back(params != nullptr ? params->GetCount() : 0);
    }
    return true;
  }
  std::vector<std::string> names;
  std::vector<int> counts;
};

class PickerDialogsWindowTest : public ControlWindowFixture {
 protected:
  Frame WindowFrame() const override {
    Frame frame;
    frame.viewTools = false;
    return frame;
  }
  void BeforeZoom() override { Kv::SetActiveDoc(m_control->GetDocument()); }
  void SetUp() override {
    ControlWindowFixture::SetUp();
    if (HasFatalFailure()) {
      return;
    }
    Db()->undoController()->SetRecordUndo(true);
  }
  KvViewData* View() const { return KvDisplay::GetViewData(Doc()->DisplayHandle()); }
  POINT PixelOf(double x, double y) const {
    const KcGePoint2d pixel = View()->DpointToVpoint(KcGePoint2d(x, y));
    return POINT{static_cast<int>(std::lround(pixel.x)), static_cast<int>(std::lround(pixel.y))};
  }
  void ClickAt(const POINT& at) {
    ::PostMessageW(m_view, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    ::PostMessageW(m_view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    ::PostMessageW(m_view, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  }
  //! Types `text` into the command line and presses Enter, all posted: a prompt's message cycle
  //! takes them in order.
  void Type(const std::string& text) {
    const HWND input = ::GetDlgItem(m_control->GetShell()->GetCommandLine()->GetSafeHwnd(), CCmdChildDlg::kInputId);
    ASSERT_NE(input, nullptr);
    for (const char c : text) {
      ::PostMessageW(input, WM_CHAR, static_cast<WPARAM>(c), 1);
    }
    ::PostMessageW(input, WM_KEYDOWN, VK_RETURN, 1);
    ::PostMessageW(input, WM_KEYUP, VK_RETURN, 0xC0000001);
  }
  //! Runs `command`: a control with a window runs it at once, so its input is posted before.
  void Send(PCXSTR command) {
    Kv::kcDocManager()->sendStringToExecute(Doc()->KcApDoc(), command, true, false, false, nullptr);
  }
  //! Pumps until `done` holds.
  void WaitFor(const bool& done) {
    for (int i = 0; i < 200 && !done; ++i) {
      kvtest::Pump(25);
    }
    EXPECT_TRUE(done) << "the scripted dialog did not close";
  }
  std::vector<KcDbObjectId> Entities() const { return cmdtest::ModelEntities(Db()); }

  afx::test::AppFixture m_app;
};

// "_DrawText": the start point and the height typed into the command line, then the product's dialog: an empty text is
// refused before the angle is looked at, a word for the angle is refused, 45.5 degrees is taken.
TEST_F(PickerDialogsWindowTest, TheTextCommandsDialogRefusesThenDrawsAtTheTypedAngle) {
  bool done = false;
  std::vector<std::string> messages;
  ModalScript script;
  script.expect(CDrawTextDialog::IDD, [&](CDialog& dlg) {
    EXPECT_NE(dynamic_cast<CDrawTextDialog*>(&dlg), nullptr);
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_NE(caption.Find(u"输入文字参数"), -1) << Narrow(caption);
    {
      afx::test::MessageBoxScript boxes;
      boxes.expect(u"文字内容不能为空!", 0, IDOK);
      ModalScript::setText(dlg, CDrawTextDialog::kAngleId, u"abc");
      ModalScript::click(dlg, IDOK);
      EXPECT_EQ(boxes.pending(), 0u);
      EXPECT_TRUE(::IsWindow(dlg.GetSafeHwnd()) && ::IsWindowVisible(dlg.GetSafeHwnd())) << "the dialog stays";
      boxes.expect(u"角度参数必须是个数值!", 0, IDOK);
      ModalScript::setText(dlg, CDrawTextDialog::kTextId, u"Tarvo");
      ModalScript::click(dlg, IDOK);
      EXPECT_EQ(boxes.pending(), 0u);
    }
    ModalScript::setText(dlg, CDrawTextDialog::kAngleId, u"45.5");
    ModalScript::click(dlg, IDOK);
    done = true;
  });
  Type("30,40");
  Type("2.5");
  Send(u"_DrawText");
  WaitFor(done);
  kvtest::Pump(200);
  const std::vector<KcDbObjectId> ids = Entities();
  ASSERT_EQ(ids.size(), 1u);
  KcDbObjectPointer<KcDbText> text(ids.front(), KcDb::kForRead);
  ASSERT_EQ(text.openStatus(), Kcad::eOk);
  EXPECT_EQ(Narrow(text->textString()), "Tarvo");
  EXPECT_DOUBLE_EQ(text->height(), 2.5);
  EXPECT_NEAR(text->rotation(), 45.5 * 3.14159265358979323846 / 180.0, 1e-12);
  EXPECT_NEAR(text->position().x, 30.0, 1e-9);
  EXPECT_NEAR(text->position().y, 40.0, 1e-9);
}

// Cancel in the text dialog draws nothing.
TEST_F(PickerDialogsWindowTest, CancelInTheTextDialogDrawsNothing) {
  bool done = false;
  ModalScript script;
  script.expect(CDrawTextDialog::IDD, [&](CDialog& dlg) {
    ModalScript::setText(dlg, CDrawTextDialog::kTextId, u"never");
    ModalScript::click(dlg, IDCANCEL);
    done = true;
  });
  Type("30,40");
  Type("2.5");
  Send(u"_DrawText");
  WaitFor(done);
  kvtest::Pump(100);
  EXPECT_TRUE(Entities().empty());
}

// "_ObliqueDimension": the dimension picked on the view, the product's dialog shows 90 for an
// unslanted one and 60 typed into it slants the dimension by a third of a half turn.
TEST_F(PickerDialogsWindowTest, TheObliqueDialogSlantsThePickedDimension) {
  const KcDbObjectId id = kvtest::appendEntity(
      Db()->modelSpace(), new KcDbAlignedDimension(KcGePoint3d(20, 30, 0), KcGePoint3d(80, 30, 0),
                                                   KcGePoint3d(50, 45, 0), nullptr, Db()->dimstyle()));
  Kv::Regen(Doc()->KcApDoc());
  kvtest::Pump(100);
  bool done = false;
  CString shown;
  ModalScript script;
  script.expect(CObliqueDimDialog::IDD, [&](CDialog& dlg) {
    EXPECT_NE(dynamic_cast<CObliqueDimDialog*>(&dlg), nullptr);
    dlg.GetDlgItemText(CObliqueDimDialog::kAngleId, shown);
    ModalScript::setText(dlg, CObliqueDimDialog::kAngleId, u"60");
    ModalScript::click(dlg, IDOK);
    done = true;
  });
  ClickAt(PixelOf(50, 45));
  Send(u"_ObliqueDimension");
  WaitFor(done);
  kvtest::Pump(100);
  EXPECT_EQ(Narrow(shown), "90.000");
  KcDbObjectPointer<KcDbAlignedDimension> dimension(id, KcDb::kForRead);
  ASSERT_EQ(dimension.openStatus(), Kcad::eOk);
  EXPECT_NEAR(dimension->oblique(), 3.14159265358979323846 / 3.0, 1e-9);
}

// The toolbar's colour box on the control's document: a choice with two lines selected recolours both
// under one undo marker and fires "Kv_ObjectColorModify" with their ids, CECOLOR unchanged; without
// a selection it becomes CECOLOR. The choose-a-colour item runs the colour dialog: Cancel shows the
// current colour again, an RGB equal to a listed palette entry selects that entry.
TEST_F(PickerDialogsWindowTest, TheColourBoxRecoloursTheSelectionOrSetsTheCurrentColour) {
  KcDbDatabase* db = Db();
  const KcDbObjectId first = kvtest::appendEntity(db->modelSpace(), new KcDbLine(KcGePoint3d(), KcGePoint3d(1, 0, 0)));
  const KcDbObjectId second = kvtest::appendEntity(db->modelSpace(), new KcDbLine(KcGePoint3d(), KcGePoint3d(0, 1, 0)));
  KvColorComboBox box(Doc());
  ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 120, 700), &m_host, 149));
  EXPECT_EQ(box.GetStyle() & 0x23Fu, static_cast<DWORD>(CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS));
  box.FillColor();
  ASSERT_EQ(box.GetCount(), 10);
  std::vector<std::string> texts;
  for (int i = 0; i < box.GetCount(); ++i) {
    CString text;
    box.GetLBText(i, text);
    texts.push_back(Narrow(text));
  }
  EXPECT_EQ(texts.front(), "ByLayer");
  EXPECT_EQ(texts[1], "ByBlock");
  EXPECT_EQ(texts[2], Narrow(CString(Kv::GetLanguageString("ID_ARX_kRed", u"红"))));
  EXPECT_EQ(texts.back(), Narrow(CString(Kv::GetLanguageString("ID_ARX_SELECTCOLOR", u"选择颜色..."))));
  EXPECT_EQ(box.GetCurSel(), 0);
  KcCmColor invalid = box.GetColor(99);
  EXPECT_EQ(invalid.color(), 0xFFFFFFFFu);
  // A colour inserted goes before the marker; one not listed goes after it when shown.
  KcCmColor index40;
  index40.setColorIndex(40);
  EXPECT_EQ(box.InsertColor(index40), 9);
  EXPECT_EQ(box.FindColor(index40), 9);
  KcCmColor index30;
  index30.setColorIndex(30);
  box.SelectColor(&index30, false, KcDbObjectId());
  EXPECT_EQ(box.GetCurSel(), 11);

  const auto choose = [&](int index) {
    box.SetCurSel(index);
    m_host.SendMessage(WM_COMMAND, MAKEWPARAM(box.GetDlgCtrlID(), CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(box.GetSafeHwnd()));
  };
  const KcCmColor cecolor = db->cecolor();
  EventNames events;
  db->GetImp()->AddCurSelectEntId(first, false);
  db->GetImp()->AddCurSelectEntId(second, false);
  choose(2);  // red
  for (const KcDbObjectId& id : {first, second}) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    EXPECT_EQ(entity->colorIndex(), 1);
  }
  EXPECT_EQ(db->cecolor().color(), cecolor.color()) << "CECOLOR unchanged";
  ASSERT_EQ(events.names, std::vector<std::string>{"Kv_ObjectColorModify"});
  EXPECT_EQ(events.counts.front(), 2);
  Send(u"u");
  kvtest::Pump(200);
  for (const KcDbObjectId& id : {first, second}) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    EXPECT_NE(entity->colorIndex(), 1) << "one undo step";
  }
  db->GetImp()->ClearCurSelectEntId(false);
  choose(4);  // green
  EXPECT_EQ(db->cecolor().colorIndex(), 3);
  EXPECT_EQ(events.names.size(), 1u);

  afx::test::CommonDialogScript colours;
  colours.cancel(afx::test::CommonDialogScript::Kind::Color);
  const int marker = box.GetCount() - 2;  // index 30 sits after it
  choose(marker);
  EXPECT_EQ(db->cecolor().colorIndex(), 3) << "Cancel changes nothing";
  EXPECT_EQ(box.GetColor(box.GetCurSel()).colorIndex(), 3) << "the current colour is shown again";
  colours.color(RGB(0, 0, 255));
  const int count = box.GetCount();
  choose(marker);
  EXPECT_EQ(box.GetCount(), count) << "blue is listed already";
  EXPECT_EQ(db->cecolor().colorIndex(), 5);
  colours.color(RGB(10, 20, 30));
  choose(marker);
  EXPECT_EQ(box.GetCount(), count + 1);
  EXPECT_EQ(db->cecolor().colorMethod(), KcCmColor::kByColor);
  EXPECT_EQ(db->cecolor().red(), 10);
  CString text;
  box.GetLBText(box.GetCurSel(), text);
  EXPECT_EQ(Narrow(text), "10,20,30");
  box.DestroyWindow();
}

// In a dialog the box has no document: a choice is told to the parent with message 0x500 and the
// box's id; the choose-a-colour item cancelled tells nothing and stays selected.
TEST_F(PickerDialogsWindowTest, ADialogsColourBoxTellsItsParent) {
  static std::vector<WPARAM> told;
  told.clear();
  class Parent : public CWnd {
   protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == KvColorComboBox::kChosenMessage) {
        told.push_back(wParam);
        return 0;
      }
      return CWnd::WindowProc(message, wParam, lParam);
    }
  } parent;
  PCXSTR cls = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
  ASSERT_TRUE(parent.CreateEx(0, cls, u"Dialog", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  KvColorComboBox box;
  ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(10, 10, 130, 300), &parent, 1234));
  box.FillColor();
  KcCmColor stored;
  stored.setColorIndex(5);
  box.SelectColor(&stored, false, KcDbObjectId());
  EXPECT_EQ(box.GetColor(box.GetCurSel()).colorIndex(), 5);
  const auto choose = [&](int index) {
    box.SetCurSel(index);
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(1234, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box.GetSafeHwnd()));
  };
  choose(3);
  EXPECT_EQ(told, std::vector<WPARAM>{1234});
  EXPECT_EQ(box.GetColor(box.GetCurSel()).colorIndex(), 2);
  afx::test::CommonDialogScript colours;
  colours.cancel(afx::test::CommonDialogScript::Kind::Color);
  choose(9);
  EXPECT_EQ(told.size(), 1u);
  EXPECT_EQ(box.GetCurSel(), 9) << "the marker stays";
  box.DestroyWindow();
  parent.DestroyWindow();
}

// The plug-ins' pickers: the linetype box lists ByLayer, ByBlock, Continuous first, gives back the
// chosen record's id and selects Continuous for an id that does not open; the lineweight box lists
// the 27 weights and answers -1 for ByLayer and for no selection.
TEST_F(PickerDialogsWindowTest, TheLinetypeAndLineweightPickersGiveBackTheChoice) {
  KvLineTypeComboBox linetypes;
  ASSERT_TRUE(linetypes.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 180, 300), &m_host, 1001));
  linetypes.FillLineType(Db());
  CString text;
  const char* firsts[] = {"ByLayer", "ByBlock", "Continuous"};
  for (int i = 0; i < 3; ++i) {
    linetypes.GetLBText(i, text);
    EXPECT_EQ(Narrow(text), firsts[i]);
  }
  EXPECT_TRUE(linetypes.GetCurLineType().isNull()) << "nothing selected";
  linetypes.SelectLineType(KcDbObjectId());
  linetypes.GetLBText(linetypes.GetCurSel(), text);
  EXPECT_EQ(Narrow(text), "Continuous");
  KcDbObjectId continuous;
  {
    KcDbSymbolTableRecordPointer<KcDbLinetypeTableRecord> record(u"Continuous", Db(), KcDb::kForRead);
    ASSERT_EQ(record.openStatus(), Kcad::eOk);
    continuous = record->objectId();
  }
  EXPECT_EQ(linetypes.GetCurLineType(), continuous);
  {
    KcDbSymbolTableRecordPointer<KcDbLinetypeTableRecord> byLayer(u"ByLayer", Db(), KcDb::kForRead);
    ASSERT_EQ(byLayer.openStatus(), Kcad::eOk);
    linetypes.SetCurSel(0);
    EXPECT_EQ(linetypes.GetCurLineType(), byLayer->objectId());
  }

  KvLineWidthComboBox weights;
  ASSERT_TRUE(weights.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 180, 300), &m_host, 1002));
  weights.FillLineWdith(0.1);
  ASSERT_EQ(weights.GetCount(), 27);
  EXPECT_EQ(weights.GetCurLineWdith(), -1) << "nothing selected";
  weights.SelectLineWidth(211);
  EXPECT_EQ(weights.GetCurLineWdith(), 211);
  weights.GetLBText(weights.GetCurSel(), text);
  EXPECT_EQ(Narrow(text), Narrow(KvLineWeightText(211)));
  weights.SelectLineWidth(7);
  EXPECT_EQ(weights.GetCurLineWdith(), 211) << "a weight not listed leaves the selection";
  weights.SelectLineWidth(-2);
  EXPECT_EQ(weights.GetCurLineWdith(), -2);
  weights.SelectLineWidth(-1);
  EXPECT_EQ(weights.GetCurLineWdith(), -1);
  // "0.50" selects 0.50 mm exactly, never the prefix-matched "0.53".
  weights.SelectLineWidth(50);
  EXPECT_EQ(weights.GetCurLineWdith(), 50);

  // A 21-pixel bar: rows 7 - 10 to 7 + 10 are black, the rest near-white.
  CClientDC dc(&m_host);
  CBitmap bar;
  KvLineWidthComboBox::CreatePrvView(KvLineWeightThickness(211, 0.1), 64, 40, bar, &dc);
  CDC memory;
  ASSERT_TRUE(memory.CreateCompatibleDC(&dc));
  CBitmap* previous = memory.SelectObject(&bar);
  EXPECT_EQ(memory.GetPixel(30, 10), RGB(0, 0, 0));
  EXPECT_EQ(memory.GetPixel(30, 29), RGB(0, 0, 0));
  EXPECT_EQ(memory.GetPixel(30, 9), RGB(254, 254, 254));
  EXPECT_EQ(memory.GetPixel(30, 30), RGB(254, 254, 254));
  memory.SelectObject(previous);
  CBitmap line;
  KvLineWidthComboBox::CreatePrvView(KvLineWeightThickness(-3, 0.1), 64, 14, line, &dc);
  previous = memory.SelectObject(&line);
  EXPECT_EQ(memory.GetPixel(30, 7), RGB(0, 0, 0));
  EXPECT_EQ(memory.GetPixel(30, 6), RGB(254, 254, 254));
  EXPECT_EQ(memory.GetPixel(30, 8), RGB(254, 254, 254));
  memory.SelectObject(previous);

  KcUiPickButton pick;
  ASSERT_TRUE(pick.Create(u"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(200, 0, 224, 24), &m_host, 1003));
  pick.AutoLoad();
  EXPECT_NE(pick.GetImage(), nullptr);
  CRuntimeClass* made = KcUiPickButton::GetThisClass();
  EXPECT_STREQ(made->m_lpszClassName, "KcUiPickButton");
  pick.DestroyWindow();
  weights.DestroyWindow();
  linetypes.DestroyWindow();
}

// Tarvo::DoPreviewFileDialog is the explorer dialog with the preview panel of this library (child
// template 4032) and no preset name; it gives back the chosen path, and an empty text on Cancel.
TEST_F(PickerDialogsWindowTest, ThePreviewFileDialogCarriesItsPanelAndGivesThePath) {
  afx::test::CommonDialogScript files;
  files.file(u"C:\\drawings\\plan.dwg");
  const CString chosen =
      Tarvo::DoPreviewFileDialog(TRUE, u"dwg", u"ignored.dwg", OFN_HIDEREADONLY,
                                 u"DWG files (*.dwg)|*.dwg|DXF files (*.dxf)|*.dxf||", &m_host, u"C:\\drawings", 1);
  EXPECT_EQ(Narrow(chosen), "C:\\drawings\\plan.dwg");
  ASSERT_EQ(files.seen().size(), 1u);
  const auto& seen = files.seen().front();
  EXPECT_EQ(seen.templateId, 4032u);
  EXPECT_EQ(seen.flags & (OFN_EXPLORER | OFN_ENABLETEMPLATE), static_cast<DWORD>(OFN_EXPLORER | OFN_ENABLETEMPLATE));
  EXPECT_TRUE(seen.fileName.IsEmpty()) << Narrow(seen.fileName);
  EXPECT_EQ(Narrow(seen.initialFolder), "C:\\drawings");
  files.cancel(afx::test::CommonDialogScript::Kind::File);
  EXPECT_TRUE(
      Tarvo::DoPreviewFileDialog(TRUE, u"dwg", nullptr, 0, u"dwg(*.dwg) | *.dwg||", nullptr, nullptr, 1).IsEmpty());
}

}  // namespace
