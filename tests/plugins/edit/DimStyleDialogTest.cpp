// The dimension-style manager under Wine, opened modally as its command will open it, with the style
// sheet opened from it: Modify then Cancel puts every filed field back and leaves the modified flag,
// Modify then OK keeps the Fit page's change and sets it; New then Cancel erases the new record and New
// then OK lists it; Delete asks its own question and refuses the current and the standard style; the
// in-use filter lists the current style although nothing references it. The preview: the manager's
// picture shows the selected style's bitmap once painted, framed with the drawing inside; a page's
// picture changes when its value does, and stays when only DIMSCALE doubles.
#if defined(_WIN32)

#  include "plugins/edit/KvEditResources.h"
#  include "plugins/edit/win/CDimSetAdjustDialog.h"
#  include "plugins/edit/win/CDimSetSymbolDialog.h"
#  include "plugins/edit/win/CDimStyleDialog.h"
#  include "plugins/edit/win/CDimStyleSetDialog.h"
#  include "plugins/edit/win/CDimsetNewDialog.h"
#  include "plugins/edit/win/CDimsetUnitDialog.h"
#  include "tests/plugins/edit/EditPluginFixture.h"

#  include "control/api/Tarvo.h"
#  include "drawing/database/KcDbDimStyleTable.h"
#  include "drawing/database/KcDbDimStyleTableRecord.h"

#  include "afx/test/MessageBoxScript.h"
#  include "afx/test/win/ModalScript.h"
#  include "tests/control/window/win/WindowPixels.h"

#  include <windows.h>

#  include <cstdint>
#  include <memory>
#  include <sstream>
#  include <vector>

namespace {

using afx::test::ModalScript;

//! The pixels of a bitmap, top row first.
struct Pixels {
  int w = 0, h = 0;
  std::vector<COLORREF> at;
  COLORREF pixel(int x, int y) const { return at[static_cast<std::size_t>(y * w + x)]; }
  int differences(const Pixels& other) const {
    int n = 0;
    for (std::size_t i = 0; i < at.size() && i < other.at.size(); ++i) {
      n += at[i] != other.at[i] ? 1 : 0;
    }
    return n;
  }
  //! Pixels that are neither the white ground nor the black frame's line.
  int inkInside(int border) const {
    int n = 0;
    for (int y = border; y < h - border; ++y) {
      for (int x = border; x < w - border; ++x) {
        n += pixel(x, y) != RGB(255, 255, 255) ? 1 : 0;
      }
    }
    return n;
  }
  //! Inked pixels in the first and last rows inside the frame line, `rows` deep.
  int inkNextToTopAndBottom(int rows) const {
    int n = 0;
    for (int y = 1; y < h - 1; ++y) {
      if (y > rows && y < h - 1 - rows) {
        continue;
      }
      for (int x = 1; x < w - 1; ++x) {
        n += pixel(x, y) != RGB(255, 255, 255) ? 1 : 0;
      }
    }
    return n;
  }
};

//! The bitmap a picture control shows (empty when it shows none).
Pixels PictureOf(CWnd& owner, int picture) {
  Pixels p;
  const auto bitmap =
      reinterpret_cast<HBITMAP>(::SendDlgItemMessageW(owner.GetSafeHwnd(), picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
  BITMAP info{};
  if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof(info), &info) == 0) {
    return p;
  }
  p.w = info.bmWidth;
  p.h = info.bmHeight;
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof(format.bmiHeader);
  format.bmiHeader.biWidth = p.w;
  format.bmiHeader.biHeight = -p.h;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  std::vector<std::uint32_t> raw(static_cast<std::size_t>(p.w) * p.h);
  HDC screen = ::GetDC(nullptr);
  ::GetDIBits(screen, bitmap, 0, static_cast<UINT>(p.h), raw.data(), &format, DIB_RGB_COLORS);
  ::ReleaseDC(nullptr, screen);
  for (std::uint32_t v : raw) {
    p.at.push_back(RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF));
  }
  return p;
}

std::string Narrow(const CString& text) { return std::string(text.ToUtf8().GetString()); }

//! The items a record files out, one line each.
class ItemLog : public KcDbDwgFiler {
 public:
  ItemLog() : KcDbDwgFiler(KcDb::kFileFiler, KcDb::kKvEntityVersionCurrent) {}
  std::string text;
  Kcad::ErrorStatus writeInt32(std::int32_t value) override { return Line("i", std::to_string(value)); }
  Kcad::ErrorStatus writeInt16(std::int16_t value) override { return Line("s16", std::to_string(value)); }
  Kcad::ErrorStatus writeBool(bool value) override { return Line("b", value ? "1" : "0"); }
  Kcad::ErrorStatus writeDouble(double value) override {
    std::ostringstream out;
    out.precision(17);
    out << value;
    return Line("d", out.str());
  }
  Kcad::ErrorStatus writeString(const XCHAR* value) override { return Line("s", Narrow(CString(value ? value : u""))); }

 private:
  Kcad::ErrorStatus Line(const char* kind, const std::string& value) {
    text += std::string(kind) + " " + value + "\n";
    return Kcad::eOk;
  }
};

class DimStyleDialogTest : public EditPluginFixture {
 protected:
  void SetUp() override {
    EditPluginFixture::SetUp();
    Tarvo::SetProfileInt(CDimStyleDialog::kTypeEntry, 1, CDimStyleDialog::kSection);
    Tarvo::SetProfileInt(KvDimStylePage::kPageEntry, 0, KvDimStylePage::kSection);
  }
  KcDbObjectId AddStyle(PCXSTR name) {
    KcDbSymbolTablePointer<KcDbDimStyleTable> table(Db(), KcDb::kForWrite);
    EXPECT_EQ(table.openStatus(), Kcad::eOk);
    auto* record = new KcDbDimStyleTableRecord;
    record->setName(name);
    // The metric drawing's sizes at text height 2.5, so that arrows and gaps show in the preview.
    record->setDimtxt(2.5);
    record->setDimasz(2.5);
    record->setDimexe(1.25);
    record->setDimexo(0.625);
    record->setDimgap(0.625);
    KcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Kcad::eOk);
    record->close();
    return id;
  }
  KcDbObjectId Find(PCXSTR name) {
    KcDbSymbolTableRecordPointer<KcDbDimStyleTableRecord> record(name, Db(), KcDb::kForRead);
    return record.openStatus() == Kcad::eOk ? record->objectId() : KcDbObjectId();
  }
  std::string Fields(const KcDbObjectId& style) {
    KcDbObjectPointer<KcDbDimStyleTableRecord> record(style, KcDb::kForRead);
    ItemLog log;
    if (record.openStatus() == Kcad::eOk) {
      record->dwgOutFields(&log);
    }
    return log.text;
  }
  template <class T>
  T Get(const KcDbObjectId& style, T (KcDbDimStyleTableRecord::*getter)() const) {
    KcDbObjectPointer<KcDbDimStyleTableRecord> record(style, KcDb::kForRead);
    return record.openStatus() == Kcad::eOk ? (record.object()->*getter)() : T{};
  }
  static std::vector<std::string> Rows(CDialog& dlg) {
    CListBox* list = static_cast<CListBox*>(dlg.GetDlgItem(CDimStyleDialog::kList));
    std::vector<std::string> rows;
    for (int i = 0; list != nullptr && i < list->GetCount(); ++i) {
      CString text;
      list->GetText(i, text);
      rows.push_back(Narrow(text));
    }
    return rows;
  }
  static void SelectRow(CDialog& dlg, const CString& name) {
    CListBox* list = static_cast<CListBox*>(dlg.GetDlgItem(CDimStyleDialog::kList));
    list->SetCurSel(list->FindStringExact(-1, name.GetString()));
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CDimStyleDialog::kList, LBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
  }
  //! In the open sheet: the Fit page's "文字始终保持在尺寸界线之间" and the overall scale 2.5 typed.
  static void ChangeFit(CDialog& dlg) {
    auto& sheet = static_cast<CDimStyleSetDialog&>(dlg).Sheet();
    const int index = sheet.IndexOfPage(3);
    ASSERT_GE(index, 0);
    CWnd& page = *sheet.Pages()[index];
    ModalScript::check(page, CDimSetAdjustDialog::kFitFirst + 4, BST_CHECKED);
    ModalScript::click(page, CDimSetAdjustDialog::kFitFirst + 4);
    ModalScript::setText(page, CDimSetAdjustDialog::kScale, u"2.5");
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CDimSetAdjustDialog::kScale, EN_KILLFOCUS),
                     reinterpret_cast<LPARAM>(page.GetDlgItem(CDimSetAdjustDialog::kScale)->GetSafeHwnd()));
  }
  int RunManager(ModalScript&) {
    int modified = -1;
    KvEditResources::RunWithResources([&] {
      CDimStyleDialog manager;
      EXPECT_EQ(manager.DoModal(), IDOK);
      modified = manager.m_bStyleModified;
    });
    return modified;
  }
};

}  // namespace

TEST_F(DimStyleDialogTest, ModifyCancelRestoresTheStyleAndOkKeepsIt) {
  const KcDbObjectId style = AddStyle(u"Edited");
  const std::string before = Fields(style);
  ModalScript dialogs;
  dialogs.expect(CDimStyleDialog::kTemplate, [&](CDialog& dlg) {
    SelectRow(dlg, u"Edited");
    ModalScript::click(dlg, CDimStyleDialog::kModify);  // cancelled below
    EXPECT_EQ(Fields(style), before) << "Cancel filed every field back";
    ModalScript::click(dlg, CDimStyleDialog::kModify);  // accepted below
    ModalScript::click(dlg, IDOK);
  });
  dialogs.expect(CDimStyleSetDialog::kTemplate, [&](CDialog& dlg) {
    ChangeFit(dlg);
    EXPECT_TRUE(Get(style, &KcDbDimStyleTableRecord::dimtix)) << "the page writes at once";
    EXPECT_DOUBLE_EQ(Get(style, &KcDbDimStyleTableRecord::dimscale), 2.5);
    ModalScript::click(dlg, IDCANCEL);
  });
  dialogs.expect(CDimStyleSetDialog::kTemplate, [&](CDialog& dlg) {
    ChangeFit(dlg);
    ModalScript::click(dlg, IDOK);
  });
  EXPECT_EQ(RunManager(dialogs), 1);
  EXPECT_TRUE(Get(style, &KcDbDimStyleTableRecord::dimtix));
  EXPECT_EQ(Get(style, &KcDbDimStyleTableRecord::dimatfit), 0);
  EXPECT_DOUBLE_EQ(Get(style, &KcDbDimStyleTableRecord::dimscale), 2.5);
  EXPECT_EQ(dialogs.seen().size(), 3u);
}

TEST_F(DimStyleDialogTest, ModifyCancelAloneLeavesTheFlag) {
  AddStyle(u"Edited");
  ModalScript dialogs;
  dialogs.expect(CDimStyleDialog::kTemplate, [&](CDialog& dlg) {
    SelectRow(dlg, u"Edited");
    ModalScript::click(dlg, CDimStyleDialog::kModify);
    ModalScript::click(dlg, IDOK);
  });
  dialogs.expect(CDimStyleSetDialog::kTemplate, [&](CDialog& dlg) {
    ChangeFit(dlg);
    ModalScript::click(dlg, IDCANCEL);
  });
  EXPECT_EQ(RunManager(dialogs), 0);
  EXPECT_FALSE(Get(Find(u"Edited"), &KcDbDimStyleTableRecord::dimtix));
}

TEST_F(DimStyleDialogTest, ModifyCancelThatCannotRestoreSaysSo) {
  const KcDbObjectId style = AddStyle(u"Edited");
  ModalScript dialogs;
  afx::test::MessageBoxScript boxes;
  boxes.expect(u"无法恢复标注样式，修改已保留在样式中", MB_OK, IDOK);
  std::unique_ptr<KcDbObjectPointer<KcDbDimStyleTableRecord>> held;
  dialogs.expect(CDimStyleDialog::kTemplate, [&](CDialog& dlg) {
    SelectRow(dlg, u"Edited");
    ModalScript::click(dlg, CDimStyleDialog::kModify);
    held.reset();
    ModalScript::click(dlg, IDOK);
  });
  dialogs.expect(CDimStyleSetDialog::kTemplate, [&](CDialog& dlg) {
    ChangeFit(dlg);
    // Someone else holds the record when the sheet is cancelled.
    held = std::make_unique<KcDbObjectPointer<KcDbDimStyleTableRecord>>(style, KcDb::kForWrite);
    ASSERT_EQ(held->openStatus(), Kcad::eOk);
    ModalScript::click(dlg, IDCANCEL);
  });
  EXPECT_EQ(RunManager(dialogs), 0);
  EXPECT_EQ(boxes.pending(), 0u);
  EXPECT_TRUE(Get(style, &KcDbDimStyleTableRecord::dimtix)) << "the pages' change stayed, as the message says";
}

TEST_F(DimStyleDialogTest, NewThenCancelErasesTheRecordAndOkListsIt) {
  const KcDbObjectId base = AddStyle(u"Base");
  {
    KcDbObjectPointer<KcDbDimStyleTableRecord> record(base, KcDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Kcad::eOk);
    record->setDimasz(4.25);
  }
  ModalScript dialogs;
  dialogs.expect(CDimStyleDialog::kTemplate, [&](CDialog& dlg) {
    SelectRow(dlg, u"Base");
    ModalScript::click(dlg, CDimStyleDialog::kNew);
    EXPECT_TRUE(Find(u"Dropped").isNull()) << "Cancel in the sheet erased the new record";
    EXPECT_EQ(Rows(dlg), (std::vector<std::string>{"Base", "Standard"})) << "the list is unchanged";
    ModalScript::click(dlg, CDimStyleDialog::kNew);
    EXPECT_EQ(Rows(dlg), (std::vector<std::string>{"Base", "Kept", "Standard"}));
    ModalScript::click(dlg, IDOK);
  });
  dialogs.expect(CDimsetNewDialog::kTemplate, [](CDialog& dlg) {
    ModalScript::setText(dlg, CDimsetNewDialog::kName, u"Dropped");
    ModalScript::click(dlg, IDOK);
  });
  dialogs.expect(CDimStyleSetDialog::kTemplate, [](CDialog& dlg) { ModalScript::click(dlg, IDCANCEL); });
  dialogs.expect(CDimsetNewDialog::kTemplate, [](CDialog& dlg) {
    ModalScript::setText(dlg, CDimsetNewDialog::kName, u"Kept");
    ModalScript::click(dlg, IDOK);
  });
  dialogs.expect(CDimStyleSetDialog::kTemplate, [](CDialog& dlg) { ModalScript::click(dlg, IDOK); });
  EXPECT_EQ(RunManager(dialogs), 0) << "New does not count as a modification";
  const KcDbObjectId kept = Find(u"Kept");
  ASSERT_FALSE(kept.isNull());
  EXPECT_DOUBLE_EQ(Get(kept, &KcDbDimStyleTableRecord::dimasz), 4.25) << "copied from the base";
  EXPECT_NE(Db()->dimstyle(), kept) << "New leaves the current style";
}

TEST_F(DimStyleDialogTest, DeleteAsksItsOwnQuestionAndRefusesCurrentAndStandard) {
  const KcDbObjectId current = AddStyle(u"Current");
  AddStyle(u"Free");
  ASSERT_EQ(Db()->setDimstyle(current), Kcad::eOk);
  ModalScript dialogs;
  afx::test::MessageBoxScript boxes;
  boxes.expect(u"不能删除standard标注样式", MB_OK, IDOK);
  boxes.expect(u"删除标注样式:Free ?", MB_YESNO, IDNO);
  boxes.expect(u"删除标注样式:Free ?", MB_YESNO, IDYES);
  dialogs.expect(CDimStyleDialog::kTemplate, [&](CDialog& dlg) {
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg.GetSafeHwnd(), CDimStyleDialog::kDelete)));
    SelectRow(dlg, u"Current");
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg.GetSafeHwnd(), CDimStyleDialog::kDelete)));
    SelectRow(dlg, u"Standard");
    ModalScript::click(dlg, CDimStyleDialog::kDelete);
    SelectRow(dlg, u"Free");
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dlg.GetSafeHwnd(), CDimStyleDialog::kDelete)));
    ModalScript::click(dlg, CDimStyleDialog::kDelete);
    EXPECT_FALSE(Find(u"Free").isNull()) << "No keeps the style";
    ModalScript::click(dlg, CDimStyleDialog::kDelete);
    EXPECT_TRUE(Find(u"Free").isNull());
    EXPECT_EQ(Rows(dlg), (std::vector<std::string>{"Current", "Standard"}));
    // In use: only the current style, which nothing references.
    ModalScript::selectCombo(dlg, CDimStyleDialog::kFilter, 1);
    EXPECT_EQ(Rows(dlg), (std::vector<std::string>{"Current"}));
    ModalScript::click(dlg, IDOK);
  });
  RunManager(dialogs);
  EXPECT_EQ(boxes.pending(), 0u);
  EXPECT_EQ(Tarvo::GetProfileIntW(CDimStyleDialog::kTypeEntry, 1, CDimStyleDialog::kSection), 0);
}

// The user's path: the manager paints the selected style's preview, a frame around the drawing with
// white between them; in the sheet a larger arrow changes the Symbols page's picture, and doubling the
// overall scale on the Fit page doubles the lengths its texts read: with the Primary Units page's scale
// factor halved as well, the Fit page's picture is as it was, the margin growing with it.
TEST_F(DimStyleDialogTest, PreviewShowsTheStyleAndFollowsThePages) {
  AddStyle(u"Shown");
  ModalScript dialogs;
  Pixels standard;
  dialogs.expect(CDimStyleDialog::kTemplate, [&](CDialog& dlg) {
    standard = PictureOf(dlg, CDimStyleDialog::kPreviewPicture);
    SelectRow(dlg, u"Shown");
    const Pixels shown = PictureOf(dlg, CDimStyleDialog::kPreviewPicture);
    CRect frame;
    dlg.GetDlgItem(CDimStyleDialog::kPreviewFrame)->GetClientRect(&frame);
    ASSERT_EQ(shown.w, frame.Width());
    ASSERT_EQ(shown.h, frame.Height());
    EXPECT_NE(shown.differences(standard), 0) << "another style, another picture";
    // The black frame line, then a white margin of the drawing's own choosing around the ink.
    for (int x = 0; x < shown.w; ++x) {
      EXPECT_EQ(shown.pixel(x, 0), RGB(0, 0, 0));
      EXPECT_EQ(shown.pixel(x, shown.h - 1), RGB(0, 0, 0));
    }
    // The margin shows above and below: the preview is wider than tall, so a frame of any dialog font
    // leaves room there (a narrow frame fits the width, where the radius's landing line may reach the
    // side beyond the extents' reach).
    EXPECT_EQ(shown.inkNextToTopAndBottom(3), 0) << "no ink next to the frame";
    EXPECT_GT(shown.inkInside(4), 600);
    // Painted: the control shows the bitmap's pixels.
    CWnd* picture = dlg.GetDlgItem(CDimStyleDialog::kPreviewPicture);
    picture->RedrawWindow();
    kvtest::Pump(100);
    const kvtest::Grab grab = kvtest::GrabClient(picture->GetSafeHwnd());
    ASSERT_EQ(grab.w, shown.w);
    ASSERT_EQ(grab.h, shown.h);
    int same = 0;
    for (int y = 0; y < grab.h; ++y) {
      for (int x = 0; x < grab.w; ++x) {
        same += grab.at(x, y) == shown.pixel(x, y) ? 1 : 0;
      }
    }
    EXPECT_GE(same, grab.w * grab.h * 99 / 100);
    ModalScript::click(dlg, CDimStyleDialog::kModify);
    ModalScript::click(dlg, IDOK);
  });
  dialogs.expect(CDimStyleSetDialog::kTemplate, [&](CDialog& dlg) {
    auto& sheet = static_cast<CDimStyleSetDialog&>(dlg).Sheet();
    CWnd& symbols = *sheet.Pages()[sheet.IndexOfPage(1)];
    CWnd& fit = *sheet.Pages()[sheet.IndexOfPage(3)];
    const Pixels before = PictureOf(symbols, CDimSetSymbolDialog::kPreviewPicture);
    ASSERT_GT(before.inkInside(4), 600) << "every page drew its preview at opening";
    ModalScript::setText(symbols, CDimSetSymbolDialog::kArrowSize, u"6");
    symbols.SendMessage(WM_COMMAND, MAKEWPARAM(CDimSetSymbolDialog::kArrowSize, EN_KILLFOCUS),
                        reinterpret_cast<LPARAM>(symbols.GetDlgItem(CDimSetSymbolDialog::kArrowSize)->GetSafeHwnd()));
    const Pixels after = PictureOf(symbols, CDimSetSymbolDialog::kPreviewPicture);
    EXPECT_GT(after.inkInside(4), before.inkInside(4) + 100) << "larger arrows";

    // Shown again, the Fit page draws the style as it now is; then the overall scale 1 becomes 2.
    sheet.SetActivePage(sheet.IndexOfPage(3));
    const Pixels once = PictureOf(fit, CDimSetAdjustDialog::kPreviewPicture);
    ModalScript::setText(fit, CDimSetAdjustDialog::kScale, u"2");
    fit.SendMessage(WM_COMMAND, MAKEWPARAM(CDimSetAdjustDialog::kScale, EN_KILLFOCUS),
                    reinterpret_cast<LPARAM>(fit.GetDlgItem(CDimSetAdjustDialog::kScale)->GetSafeHwnd()));
    EXPECT_DOUBLE_EQ(Get(Find(u"Shown"), &KcDbDimStyleTableRecord::dimscale), 2.0);
    const Pixels measured = PictureOf(fit, CDimSetAdjustDialog::kPreviewPicture);
    EXPECT_GT(once.differences(measured), once.inkInside(1) / 20) << "the texts of twice the lengths";
    CWnd& units = *sheet.Pages()[sheet.IndexOfPage(4)];
    sheet.SetActivePage(sheet.IndexOfPage(4));
    ModalScript::setText(units, CDimsetUnitDialog::kScale, u"0.5");
    units.SendMessage(WM_COMMAND, MAKEWPARAM(CDimsetUnitDialog::kScale, EN_KILLFOCUS),
                      reinterpret_cast<LPARAM>(units.GetDlgItem(CDimsetUnitDialog::kScale)->GetSafeHwnd()));
    EXPECT_DOUBLE_EQ(Get(Find(u"Shown"), &KcDbDimStyleTableRecord::dimlfac), 0.5);
    sheet.SetActivePage(sheet.IndexOfPage(3));
    const Pixels twice = PictureOf(fit, CDimSetAdjustDialog::kPreviewPicture);
    EXPECT_LE(once.differences(twice), once.inkInside(1) / 20) << "of " << once.inkInside(1) << " inked pixels";
    ModalScript::click(dlg, IDOK);
  });
  EXPECT_EQ(RunManager(dialogs), 1);
  EXPECT_GT(standard.inkInside(4), 600) << "the current style's preview at opening";
}

#endif
