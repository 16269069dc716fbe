// The text-style manager under Wine, opened by its command string "Kv_Style" over shape fonts
// written for the test into a folder of their own and Wine's TrueType families: refused numbers keep
// the record's, a height of 0 is taken; a TrueType style shows its alias and the single disabled big
// font; the preview leaves the record's filed fields as they were; a switch asks before saving; the
// font list's order and kinds; the new-style dialog's refusals and the delete refusals; after a saved
// change the command marks the single-line texts changed and opens nothing else for write.
#if defined(_WIN32)

#  include "plugins/edit/KvTextStyleValues.h"
#  include "plugins/edit/win/CNewTextStyleDialog.h"
#  include "plugins/edit/win/CTextStyleDialog.h"
#  include "tests/plugins/edit/EditPluginFixture.h"

#  include "control/api/Tarvo.h"

#  include "drawing/complex/KcDbMText.h"
#  include "drawing/database/KcDbDwgFiler.h"
#  include "drawing/database/KcDbObjectReactor.h"
#  include "drawing/database/KcDbTextStyleTable.h"
#  include "drawing/database/KcDbTextStyleTableRecord.h"
#  include "drawing/entities/KcDbLine.h"
#  include "drawing/entities/KcDbText.h"

#  include "kernel/core/KvKernelT.h"
#  include "kernel/fonts/KvShxFilesManage.h"
#  include "kernel/testkit/KvShxTestFontWriter.h"
#  include "tests/support/KvTestPaths.h"

#  include "afx/test/MessageBoxScript.h"
#  include "afx/test/win/ModalScript.h"

#  include <windows.h>

#  include <filesystem>
#  include <map>
#  include <sstream>
#  include <string>
#  include <vector>

namespace {

using afx::test::ModalScript;
using namespace KvFontListEntries;

//! Every item a record files out, one line each.
class FieldLog : public KcDbDwgFiler {
 public:
  FieldLog() : KcDbDwgFiler(KcDb::kFileFiler, KcDb::kKvEntityVersionCurrent) {}
  // Grows by one line for each value written, so two logs are equal only if the same values were
  // filed in the same order.
  std::string text;
  Kcad::ErrorStatus writeInt32(std::int32_t value) override { return Line("i", std::to_string(value)); }
  Kcad::ErrorStatus writeInt16(std::int16_t value) override { return Line("s", std::to_string(value)); }
  Kcad::ErrorStatus writeUInt8(std::uint8_t value) override { return Line("u", std::to_string(value)); }
  Kcad::ErrorStatus writeBool(bool value) override { return Line("b", value ? "1" : "0"); }
  Kcad::ErrorStatus writeDouble(double value) override {
    std::ostringstream out;
    // Seventeen significant digits are enough to tell any two different doubles apart, so even a
    // change in the last bit shows in the log.
    out.precision(17);
    out << value;
    return Line("d", out.str());
  }
  Kcad::ErrorStatus writeString(const XCHAR* value) override {
    // A null string is logged like an empty one.
    return Line("t", std::string(CString(value ? value : u"").ToUtf8().GetString()));
  }

 private:
  Kcad::ErrorStatus Line(const char* kind, const std::string& value) {
    // The letter keeps the width of the value in the log: a 16-bit 5 reads "s 5" and a 32-bit 5
    // reads "i 5".
    text += std::string(kind) + " " + value + "\n";
    return Kcad::eOk;
  }
};

// Counts, by object id, how often an object it is attached to is opened for modification. The
// objects refer to the counter itself, so it has to be detached from them before it is destroyed.
class OpenCounter : public KcDbObjectReactor {
 public:
  void openedForModify(const KcDbObject* object) override { ++opened[object->objectId()]; }
  std::map<KcDbObjectId, int> opened;
};

// Gives each test its own font folder and a Standard style that uses the fonts in it. The font
// manager and the search paths are global, so they are set up afresh here and put back in
// TearDown.
class TextStyleDialogTest : public EditPluginFixture {
 protected:
  void SetUp() override {
    EditPluginFixture::SetUp();
    m_folder = KvT::GetTmpFileNameEx(u"KvEditTextStyle");
    // Creates the folder and its sub folder in one call, since missing parents are created too.
    std::filesystem::create_directories(kvtest::FsPath(m_folder + u"\\sub"));
    // Drops fonts loaded by earlier tests, which would otherwise turn up in the font list and
    // upset its expected order.
    Kv::ShxFilesManager()->Reset();
    Tarvo::SetShxFileDir(m_folder);
    // alpha.shx lies only in the sub folder, so it is found through this extra path and not
    // through the main font folder.
    Tarvo::AddExtShxPath(m_folder + u"\\sub");
    ASSERT_TRUE(KvShxTestFontWriter::TwoShapeFont().Write(m_folder + u"\\two.shx"));
    ASSERT_TRUE(KvShxTestFontWriter::TwoShapeFont().Write(m_folder + u"\\sub\\alpha.shx"));
    KvShxTestFontWriter big(KvShxTestFontWriter::kBigFont);
    big.SetFont("big", 8, 2, 0, 8);
    big.AddEscapeRange(0x81, 0xFE);
    // The code 0x8140 has the lead byte 0x81, the first in the escape range above, so the shape
    // belongs to a two-byte character.
    big.AddShape(0x8140, "", {0x14, 0x10});
    ASSERT_TRUE(big.Write(m_folder + u"\\big.shx"));
    // The manager lists the fonts it has loaded.
    for (PCXSTR font : {u"two.shx", u"alpha.shx", u"big.shx"}) {
      ASSERT_NE(Tarvo::GetShxFileFormat(font), Tarvo::kUnknownShx) << CString(font).ToUtf8().GetString();
    }
    Tarvo::SetProfileInt(u"TYPE", 1, CTextStyleDialog::kSection);
    // Held open for write until the end of SetUp; the pointer's destructor closes the record
    // before a test opens the dialog on it.
    KcDbObjectPointer<KcDbTextStyleTableRecord> standard(Db()->textstyle(), KcDb::kForWrite);
    ASSERT_EQ(standard.openStatus(), Kcad::eOk);
    standard->setFileName(u"two.shx");
    standard->setBigFontFileName(u"big.shx");
    standard->setTextSize(2.5);
  }
  void TearDown() override {
    // The fonts are released before their folder is deleted, as Windows does not delete a file
    // that is still held open.
    Kv::ShxFilesManager()->Reset();
    Tarvo::ClearExtShxPath();
    std::error_code ignored;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::filesystem::remove_all(kvtest::FsPath(m_folder), ignored);
    EditPluginFixture::TearDown();
  }
  KcDbObjectId AddStyle(PCXSTR name, PCXSTR face) {
    KcDbSymbolTablePointer<KcDbTextStyleTable> table(Db(), KcDb::kForWrite);
    EXPECT_EQ(table.openStatus(), Kcad::eOk);
    auto* record = new KcDbTextStyleTableRecord;
    record->setName(name);
    record->setFont(face, false, false, 134, 2);
    KcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Kcad::eOk);
    // The table owns the record after add. It must be closed here, or the dialog could not open it
    // for write later.
    record->close();
    return id;
  }
  // Files the record into a log, so that a test can compare its state before and after. The result
  // is empty when the record cannot be opened.
  static std::string Fields(const KcDbObjectId& style) {
    KcDbObjectPointer<KcDbTextStyleTableRecord> record(style, KcDb::kForRead);
    FieldLog log;
    if (record.openStatus() == Kcad::eOk) {
      record->dwgOutFields(&log);
    }
    return log.text;
  }
  static CString Text(CWnd& wnd, int id) {
    CString text;
    wnd.GetDlgItemText(id, text);
    return text;
  }
  static bool Enabled(CWnd& wnd, int id) { return ::IsWindowEnabled(::GetDlgItem(wnd.GetSafeHwnd(), id)) != FALSE; }
  // Tells the dialog that the field has lost the focus without moving the real focus, which
  // setting the text alone does not report.
  static void Leave(CWnd& dlg, int id) {
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS),
                    reinterpret_cast<LPARAM>(::GetDlgItem(dlg.GetSafeHwnd(), id)));
  }
  // LB_SELECTSTRING takes the first item that begins with the text, ignoring case, so the styles
  // of one test need names that are not prefixes of one another. It sends no LBN_SELCHANGE, so
  // that follows by hand.
  static void ChooseStyle(CWnd& dlg, PCXSTR name) {
    HWND list = ::GetDlgItem(dlg.GetSafeHwnd(), CTextStyleDialog::kList);
    ::SendMessageW(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CTextStyleDialog::kList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  }
  // Reads the bitmap into one fixed format, so two previews can be compared value by value
  // whatever the colour depth of the screen.
  static std::vector<std::uint32_t> Pixels(CBitmap& bitmap) {
    BITMAP size{};
    HBITMAP handle = static_cast<HBITMAP>(bitmap.GetSafeHandle());
    // No bitmap gives an empty vector, which differs from that of a drawn preview.
    if (handle == nullptr || ::GetObjectW(handle, sizeof size, &size) == 0) {
      return {};
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size.bmWidth;
    // A negative height asks for the rows from the top down.
    info.bmiHeader.biHeight = -size.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    // At 32 bits a pixel the rows need no padding, so width times height values hold the whole
    // image. The cast comes first so that the product is not computed in int.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.bmWidth) * size.bmHeight);
    HDC screen = ::GetDC(nullptr);
    ::GetDIBits(screen, handle, 0, size.bmHeight, pixels.data(), &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    return pixels;
  }
  CString m_folder;
};

TEST_F(TextStyleDialogTest, RefusedNumbersKeepTheRecordsAndAPreviewWritesNothing) {
  const KcDbObjectId standard = Db()->textstyle();
  const KcDbObjectId song = AddStyle(u"Song", u"SimSun");
  // The reference for two later comparisons: while a preview is showing, and after the dialog has
  // closed.
  const std::string songFields = Fields(song);
  afx::test::MessageBoxScript boxes;
  boxes.expect(u"当前样式已经被修改", MB_YESNO, IDNO);
  ModalScript dialogs;
  // Only queued here; it runs inside the dialog that the command opens further down, so it may use
  // the locals by reference.
  dialogs.expect(CTextStyleDialog::kTemplate, [&](CDialog& dlg) {
    auto& manager = static_cast<CTextStyleDialog&>(dlg);
    EXPECT_EQ(Text(dlg, CTextStyleDialog::kCurrentName), CString(u"Standard"));
    EXPECT_FALSE(Enabled(dlg, CTextStyleDialog::kApply));
    EXPECT_FALSE(Enabled(dlg, CTextStyleDialog::kDelete));
    EXPECT_EQ(::IsDlgButtonChecked(dlg.GetSafeHwnd(), CTextStyleDialog::kUseBigFont), BST_CHECKED);
    EXPECT_EQ(Text(dlg, CTextStyleDialog::kFont), CString(u"two.shx"));
    EXPECT_EQ(Text(dlg, CTextStyleDialog::kBigFont), CString(u"big.shx"));
    EXPECT_EQ(Text(dlg, CTextStyleDialog::kHeight), CString(u"2.500"));
    EXPECT_NE(manager.preview().GetSafeHandle(), nullptr);

    // Two values outside the accepted range and one acceptable value go into a single Apply, so
    // the final checks also show that a refused field does not hold back the others.
    ModalScript::setText(dlg, CTextStyleDialog::kWidth, u"0.05");
    ModalScript::setText(dlg, CTextStyleDialog::kOblique, u"50");
    ModalScript::setText(dlg, CTextStyleDialog::kHeight, u"0");
    EXPECT_TRUE(Enabled(dlg, CTextStyleDialog::kApply)) << "an edit enables Apply";
    ModalScript::click(dlg, CTextStyleDialog::kApply);
    // Apply is disabled again once the values are saved, so the switch that follows raises no
    // question. The one scripted answer is left for the later switch back.
    EXPECT_FALSE(Enabled(dlg, CTextStyleDialog::kApply));

    ChooseStyle(dlg, u"Song");
    EXPECT_EQ(Text(dlg, CTextStyleDialog::kFont), CString(u"宋体")) << "the stored SimSun shows as its alias";
    EXPECT_EQ(manager.bigFontList().GetCount(), 1);
    EXPECT_EQ(Text(dlg, CTextStyleDialog::kBigFont), CString(u"常规"));
    EXPECT_FALSE(Enabled(dlg, CTextStyleDialog::kBigFont));
    EXPECT_EQ(::IsDlgButtonChecked(dlg.GetSafeHwnd(), CTextStyleDialog::kUseBigFont), BST_UNCHECKED);
    EXPECT_EQ(Text(dlg, CTextStyleDialog::kFontLabel), CString(u"字体名(&B)："));
    EXPECT_TRUE(Enabled(dlg, CTextStyleDialog::kDelete)) << "neither current nor referenced";

    // The preview follows a width factor as it is left, and the record keeps every filed byte.
    const std::vector<std::uint32_t> before = Pixels(manager.preview());
    ModalScript::setText(dlg, CTextStyleDialog::kWidth, u"3");
    // The typed width reaches the preview when the field is left; without this the pixels would
    // still be the old ones.
    Leave(dlg, CTextStyleDialog::kWidth);
    EXPECT_NE(Pixels(manager.preview()), before) << "a wider preview";
    // Read while the dialog is still open, so a preview that wrote to the record for a moment
    // would show up here.
    EXPECT_EQ(Fields(song), songFields);

    ChooseStyle(dlg, u"Standard");  // No to the question: the change is dropped
    // The answer No drops the edit but not the switch: the fields show the other style.
    EXPECT_EQ(Text(dlg, CTextStyleDialog::kFont), CString(u"two.shx"));
    ModalScript::click(dlg, IDCANCEL);
  });
  ASSERT_TRUE(Run(u"Kv_Style", [](KvScriptedInput&) {}));
  // Nothing pending means that the question about the changed style was really asked.
  EXPECT_EQ(boxes.pending(), 0u);
  EXPECT_EQ(dialogs.seen().size(), 1u);
  KvTextStyleValues::Style values;
  // Read from the database after the dialog has closed, not from its controls.
  ASSERT_TRUE(KvTextStyleValues::Read(standard, values));
  EXPECT_DOUBLE_EQ(values.height, 0) << "a height of 0 is taken";
  EXPECT_DOUBLE_EQ(values.width, 1) << "0.05 is refused";
  EXPECT_DOUBLE_EQ(values.oblique, 0) << "50 degrees is refused";
  EXPECT_EQ(Fields(song), songFields) << "No keeps the style as it was";
}

TEST_F(TextStyleDialogTest, AChangedStyleRefreshesTheSingleLineTextsOnly) {
  const KcDbObjectId space = Db()->modelSpace();
  const KcDbObjectId text =
      kvtest::appendEntity(space, new KcDbText(KcGePoint3d(10, 10, 0), u"wall", Db()->textstyle(), 2.5));
  auto* note = new KcDbMText();
  note->setLocation(KcGePoint3d(50, 50, 0));
  note->setContents(u"note");
  const KcDbObjectId mtext = kvtest::appendEntity(space, note);
  const KcDbObjectId line = kvtest::appendEntity(space, new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(9, 9, 0)));
  OpenCounter counter;
  for (const KcDbObjectId& id : {text, mtext, line}) {
    // The temporary pointer closes the entity at the end of the statement, so none of the three is
    // still open when the command runs.
    KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite)->addReactor(&counter);
  }
  const struct {
    const char* name;
    PCXSTR width;  // null: nothing edited
    // In the second case the width is saved by Apply and the dialog is then left with Cancel, so
    // the text is opened once: what counts is the saved change, not the button that closes the
    // dialog.
    int textOpened;
  } cases[] = {{"Cancel without a change", nullptr, 0}, {"an applied width", u"2", 1}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    // Clears what the previous round counted.
    counter.opened.clear();
    // Created anew in every round, so the number of dialogs seen below is that of this round.
    ModalScript dialogs;
    dialogs.expect(CTextStyleDialog::kTemplate, [&k](CDialog& dlg) {
      if (k.width != nullptr) {
        ModalScript::setText(dlg, CTextStyleDialog::kWidth, k.width);
        ModalScript::click(dlg, CTextStyleDialog::kApply);
      }
      ModalScript::click(dlg, IDCANCEL);
    });
    ASSERT_TRUE(Run(u"Kv_Style", [](KvScriptedInput&) {}));
    EXPECT_EQ(dialogs.seen().size(), 1u);
    EXPECT_EQ(counter.opened[text], k.textOpened);
    // Looking up with count does not add an entry, so 0 means that the counter received no call at
    // all for this entity.
    EXPECT_EQ(counter.opened.count(mtext), 0u) << "a multi-line text is not touched";
    EXPECT_EQ(counter.opened.count(line), 0u);
  }
  KvTextStyleValues::Style values;
  ASSERT_TRUE(KvTextStyleValues::Read(Db()->textstyle(), values));
  EXPECT_DOUBLE_EQ(values.width, 2) << "the change was saved";
  // The counter lives on the stack and the entities outlast it, so it is taken off all three
  // before it goes out of scope.
  for (const KcDbObjectId& id : {text, mtext, line}) {
    KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite)->removeReactor(&counter);
  }
}

TEST_F(TextStyleDialogTest, TheFontListOrdersShapeFontsBigFontsThenWinesFamilies) {
  ModalScript dialogs;
  dialogs.expect(CTextStyleDialog::kTemplate, [](CDialog& dlg) {
    CFontComboBox& fonts = static_cast<CTextStyleDialog&>(dlg).fontList();
    // Asking for no kind empties the list, so what is counted after the next call comes from that
    // call alone.
    fonts.FillFonts(0);
    EXPECT_EQ(fonts.GetCount(), 0);
    fonts.FillFonts(kAskShape | kAskBig | kAskTrueType);
    std::vector<std::pair<std::int32_t, CString>> entries;
    for (int i = 0; i < fonts.GetCount(); ++i) {
      const FontItemData* item = fonts.ItemData(i);
      // An assertion, because the item's name and kind are read through the pointer straight away.
      ASSERT_NE(item, nullptr);
      CString text;
      fonts.GetLBText(i, text);
      EXPECT_EQ(item->name, text);
      entries.emplace_back(item->kind, text);
    }
    // Three shape files and at least one TrueType family; the fixed indexes below depend on this.
    ASSERT_GE(entries.size(), 4u);
    // The sub folder's file sorts before the folder's own by the full texts.
    EXPECT_EQ(entries[0], std::make_pair(std::int32_t{kShapeFont}, CString(u"alpha.shx")));
    // Below the common folder the paths are "sub\alpha.shx" and "two.shx", and "s" comes before
    // "t".
    EXPECT_EQ(entries[1], std::make_pair(std::int32_t{kShapeFont}, CString(u"two.shx")));
    EXPECT_EQ(entries[2], std::make_pair(std::int32_t{kBigFont}, CString(u"big.shx")));
    EXPECT_EQ(fonts.ItemData(2)->secondName, CString(u"big.shx"));
    std::vector<CString> families;
    // The first three entries are the shape files, so the families start at index 3.
    for (std::size_t i = 3; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].first, kTrueType);
      EXPECT_EQ(fonts.ItemData(static_cast<int>(i))->logFont.lfFaceName[0] != 0, true);
      families.push_back(entries[i].second);
    }
    EXPECT_FALSE(families.empty()) << "Wine installs TrueType families";
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end()));
    // Comparing neighbours is enough to find duplicates, because the list has just been found
    // sorted.
    EXPECT_EQ(std::adjacent_find(families.begin(), families.end()), families.end()) << "each family once";
    // Alone, the families are the enumeration's whole set: at least as many.
    fonts.FillFonts(kAskTrueType);
    EXPECT_GE(fonts.GetCount(), static_cast<int>(families.size()));
    // Comes last, since the checks above still need the data attached to the items.
    fonts.FreeItemData();
    EXPECT_EQ(fonts.ItemData(0), nullptr);
    ModalScript::click(dlg, IDCANCEL);
  });
  ASSERT_TRUE(Run(u"Kv_Style", [](KvScriptedInput&) {}));
}

TEST_F(TextStyleDialogTest, NewStylesAreNamedFreelyAndOnlyUnusedOnesAreDeleted) {
  // With numbers 0 and 1 taken, the name dialog has to propose 2, the first free one.
  AddStyle(u"样式 0", u"Arial");
  AddStyle(u"样式 1", u"Arial");
  afx::test::MessageBoxScript boxes;
  // The answers are listed in the order the boxes appear: two refusals from the name dialog, then
  // the delete question, then the refusal to delete.
  boxes.expect(u"名称已经存在", MB_OK, IDOK);
  boxes.expect(u"名称不能为空", MB_OK, IDOK);
  boxes.expect(u"删除文字样式:Fresh ?", MB_YESNO, IDYES);
  boxes.expect(u"不能删除正在使用的文字样式", MB_OK, IDOK);
  ModalScript dialogs;
  dialogs.expect(CTextStyleDialog::kTemplate, [](CDialog& dlg) {
    // Opens the name dialog inside this one, and the click returns only when that dialog has
    // closed; the next line therefore already sees the new style.
    ModalScript::click(dlg, CTextStyleDialog::kNew);
    EXPECT_EQ(Text(dlg, CTextStyleDialog::kFont), CString(u"two.shx")) << "the new style copies the shown one";
    EXPECT_TRUE(Enabled(dlg, CTextStyleDialog::kDelete));
    ModalScript::click(dlg, CTextStyleDialog::kDelete);
    ChooseStyle(dlg, u"Standard");
    ModalScript::click(dlg, CTextStyleDialog::kDelete);
    ModalScript::click(dlg, IDCANCEL);
  });
  // Queued before the command runs, because the nested dialog opens while the first callback is
  // still at work.
  dialogs.expect(CNewTextStyleDialog::kTemplate, [](CDialog& ask) {
    EXPECT_EQ(Text(ask, CNewTextStyleDialog::kName), CString(u"样式 2"));
    // Differs from the existing Standard only in case, so the comparison of names has to ignore
    // case for this to be refused.
    ModalScript::setText(ask, CNewTextStyleDialog::kName, u"STANDARD");
    ModalScript::click(ask, IDOK);
    ModalScript::setText(ask, CNewTextStyleDialog::kName, u"");
    ModalScript::click(ask, IDOK);
    EXPECT_TRUE(::IsWindow(ask.GetSafeHwnd())) << "refusals keep it open";
    ModalScript::setText(ask, CNewTextStyleDialog::kName, u"Fresh");
    ModalScript::click(ask, IDOK);
  });
  ASSERT_TRUE(Run(u"Kv_Style", [](KvScriptedInput&) {}));
  EXPECT_EQ(boxes.pending(), 0u);
  KcDbSymbolTablePointer<KcDbTextStyleTable> table(Db(), KcDb::kForRead);
  ASSERT_EQ(table.openStatus(), Kcad::eOk);
  KcDbObjectId fresh;
  EXPECT_NE(table->getAt(u"Fresh", fresh), Kcad::eOk) << "deleted again";
  // The id serves only as an output here; the point is that Standard is still in the table after
  // the refused deletion.
  EXPECT_EQ(table->getAt(u"Standard", fresh), Kcad::eOk);
}

}  // namespace

#endif
