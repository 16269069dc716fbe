// The layer and linetype dialogs under Wine, as real windows on a real control window: sample
// drawings read through the file entry point, the command "KvLayerManager" sent as a command string,
// the modal dialogs answered by scripts that click their buttons and cells. The independent reader
// (ezdxf, run as a Unix program) says what the layer table of each sample and of each saved
// drawing holds. The toolbar's layer and linetype boxes on the same control.
#include "control/dialogs/win/CLayerManagerDialog.h"
#include "control/dialogs/win/CLineSelectDialog.h"
#include "control/dialogs/win/CLoadLinetypeDialog.h"
#include "control/window/CPropertyToolBarControl.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/control/window/win/WindowPixels.h"
#include "tests/drawing/EntityTestKit.h"

#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoEvents.h"
#include "control/window/COcxDoc.h"
#include "control/window/KvShellPanels.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvUndo.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KvColorServices.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KvArxServices.h"

#include "base/win/KvGridCells.h"

#include "afx/test/AppFixture.h"
#include "afx/test/MessageBoxScript.h"
#include "afx/test/win/CommonDialogScript.h"
#include "afx/test/win/ModalScript.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using afx::test::ModalScript;

// Runs the dialogs as a user would. The fixture puts a control into a host window; a test queues
// handlers for the dialogs it expects, and then starts a command or calls a dialog function. The
// handlers run while their dialog is open, click in it and close it. Results are checked in the
// dialog's list, in the database and, for samples and saved drawings, through ezdxf in a process
// of its own. Layer tables are compared as lines of seven tab-separated fields, and an EventLog
// records what the control reports to its host.
std::string Narrow(const CString& text) { return text.ToUtf8().GetString(); }

//! The Windows form of a Unix path (Wine's drive Z: is the Unix root).
std::wstring WinPath(const std::string& unix) {
  // Takes one byte as one wide character, so the path has to be ASCII: "/tmp/a" becomes
  // "Z:\tmp\a".
  std::wstring out = L"Z:";
  for (char c : unix) {
    out += c == '/' ? L'\\' : static_cast<wchar_t>(c);
  }
  return out;
}

//! A tag for this run's names under the Unix /tmp, which every Wine run on the machine shares: each run's
//! own wineserver numbers its processes alike, so the process id alone collides.
std::string RunTag() {
  // Static, so the random part is drawn once and all names of one run share the same tag.
  static const std::string tag = std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(std::random_device{}());
  return tag;
}

//! One layer as a line of the oracle: name, r,g,b, off, frozen, locked, plotted, linetype.
using LayerLines = std::vector<std::string>;

//! What ezdxf reads from the layer table of `drawing` (a Unix path), through the script beside this
//! test run as a Unix program.
LayerLines EzdxfLayers(const std::string& drawing) {
  // Gives each call an output file of its own. The wait below looks for the file's existence, so a
  // name used twice could be answered by an earlier result.
  static int serial = 0;
  const std::string out = "/tmp/kvlayers-" + RunTag() + "-" + std::to_string(++serial);
  const std::string script = std::string(KV_CONTROL_DIALOG_SCRIPTS) + "/layer_table.py";
  // The Unix program takes Unix paths.
  const std::string text = "python3 \"" + script + "\" \"" + drawing + "\" \"" + out + "\"";
  std::wstring command(text.begin(), text.end());
  STARTUPINFOW start{};
  start.cb = sizeof start;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into its command line, so it gets a writable copy with a terminating
  // zero instead of the string's own buffer.
  std::vector<wchar_t> line(command.begin(), command.end());
  line.push_back(0);
  // The program is named by its Windows path because Wine has to find it, while the arguments in
  // the line stay Unix paths for python3 to read.
  if (!::CreateProcessW(L"Z:\\usr\\bin\\python3", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start,
                        &process)) {
    ADD_FAILURE() << "python3 did not start: " << ::GetLastError();
    return {};
  }
  // Wine does not wait for a Unix program's end: the script renames its output into place when done.
  ::CloseHandle(process.hProcess);
  ::CloseHandle(process.hThread);
  // Waits at most 1200 * 50 ms, which is one minute. Since the file is renamed into place when
  // complete, its existence is enough and no half-written table is read.
  for (int i = 0; i < 1200 && ::GetFileAttributesW(WinPath(out).c_str()) == INVALID_FILE_ATTRIBUTES; ++i) {
    ::Sleep(50);
  }
  LayerLines lines;
  std::ifstream in(std::filesystem::path(WinPath(out)));
  for (std::string read; std::getline(in, read);) {
    lines.push_back(read);
  }
  // Closed before the deletion, since Windows does not delete a file that is open without delete
  // sharing.
  in.close();
  ::DeleteFileW(WinPath(out).c_str());
  // Covers the timeout as well: with no output file the stream reads nothing, and the failure is
  // reported here with the drawing's name.
  EXPECT_FALSE(lines.empty()) << "no answer from ezdxf for " << drawing;
  return lines;
}

//! The layer dialog's rows in the oracle's form.
LayerLines DialogLayers(CLayerManagerDialog& dialog) {
  // The order of the fields must match the script's output, because SameLayers compares them by
  // position.
  LayerLines lines;
  CMyListCtrl& list = dialog.List();
  for (int item = 0; item < list.GetItemCount(); ++item) {
    KcCmColor colour;
    // The cell's item data carries the colour as one packed 32-bit value, which setColor unpacks.
    colour.setColor(static_cast<std::uint32_t>(list.GetItemData(item, CLayerManagerDialog::kColour)));
    CString linetype = list.GetItemText(item, CLayerManagerDialog::kLinetype);
    // The cell shows the name and description joined by a comma, and the oracle gives the name
    // alone, so the text is cut at the first comma.
    if (linetype.Find(u',') >= 0) {
      linetype = linetype.Left(linetype.Find(u','));
    }
    std::ostringstream line;
    // Red is in the lowest byte: 0xFF0000 is written as "0,0,255".
    const unsigned long rgb = Kv::kcedGetRGB(colour);
    // The comparisons print as 0 or 1. The state is read from the image shown in the cell, so the
    // test covers what the user sees and not just the stored flags.
    line << Narrow(list.GetItemText(item, CLayerManagerDialog::kName)) << '\t' << (rgb & 0xFF) << ','
         << ((rgb >> 8) & 0xFF) << ',' << ((rgb >> 16) & 0xFF) << '\t'
         << (list.GetItemImage(item, CLayerManagerDialog::kVisible) == CLayerManagerDialog::kOff) << '\t'
         << (list.GetItemImage(item, CLayerManagerDialog::kFreeze) == CLayerManagerDialog::kFrozen) << '\t'
         << (list.GetItemImage(item, CLayerManagerDialog::kLock) == CLayerManagerDialog::kLocked) << '\t'
         << (list.GetItemImage(item, CLayerManagerDialog::kPlot) == CLayerManagerDialog::kPlotted) << '\t'
         << Narrow(linetype);
    lines.push_back(line.str());
  }
  return lines;
}

//! Whether two sorted tables agree: the same names (ignoring case), flags and linetypes, and colours
//! within 1 in each channel (the palette gives index 10 red 254, so that pure red stays index 1).
::testing::AssertionResult SameLayers(const LayerLines& shown, const LayerLines& read) {
  // Splits at tabs. An empty last field is not returned by getline, so a line without a linetype
  // has six fields and is reported as malformed.
  const auto fields = [](const std::string& line) {
    std::vector<std::string> out;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) {
      out.push_back(field);
    }
    return out;
  };
  const auto channels = [](const std::string& text) {
    std::vector<int> out;
    std::istringstream split(text);
    for (std::string part; std::getline(split, part, ',');) {
      out.push_back(std::atoi(part.c_str()));
    }
    return out;
  };
  // Both tables are written out beforehand, so that any failure below shows them whole and not
  // just the first differing line.
  std::ostringstream both;
  for (const std::string& line : shown) {
    both << "\n  shown: " << line;
  }
  for (const std::string& line : read) {
    both << "\n  read:  " << line;
  }
  // Checked before the loop, which uses one index for both lists.
  if (shown.size() != read.size()) {
    return ::testing::AssertionFailure() << "different layer counts" << both.str();
  }
  for (std::size_t i = 0; i < shown.size(); ++i) {
    std::vector<std::string> a = fields(shown[i]);
    std::vector<std::string> b = fields(read[i]);
    if (a.size() != 7 || b.size() != 7) {
      return ::testing::AssertionFailure() << "malformed line" << both.str();
    }
    const std::vector<int> ca = channels(a[1]);
    const std::vector<int> cb = channels(b[1]);
    bool close = ca.size() == 3 && cb.size() == 3;
    for (std::size_t c = 0; close && c < 3; ++c) {
      // A channel of 254 against 255 passes, 253 against 255 does not.
      close = std::abs(ca[c] - cb[c]) <= 1;
    }
    // The colours have been compared with their tolerance, so they are blanked before the
    // remaining six fields are compared exactly. Names are compared exactly too; case is ignored
    // because the callers pass both tables through Sorted.
    a[1] = b[1] = "";
    if (!close || a != b) {
      return ::testing::AssertionFailure() << "layer " << i << " differs" << both.str();
    }
  }
  return ::testing::AssertionSuccess();
}

// Works on its own copy, so the caller's lines keep their order and spelling.
LayerLines Sorted(LayerLines lines) {
  // Layer names compare without case, as the table holds them.
  for (std::string& line : lines) {
    // Just the name before the first tab is changed; the linetype at the end of the line keeps its
    // case and is compared with it.
    const std::size_t tab = line.find('\t');
    std::transform(line.begin(), line.begin() + static_cast<long>(tab), line.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

//! A left click on a cell of the list, as the mouse gives it.
void ClickCell(CMyListCtrl& list, int item, int column) {
  CGridCtrlEx* grid = list.GetGridCtrl();
  CRect cell;
  // Grid rows are one ahead of the list's items: item 0 is grid row 1.
  ASSERT_TRUE(grid->GetCellRect(item + 1, column, &cell));
  const LPARAM at = MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y);
  // SendMessage returns after the grid has handled the click. A modal dialog opened by the click
  // has therefore been answered and closed by the time ClickCell returns.
  grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  grid->SendMessage(WM_LBUTTONUP, 0, at);
}

//! Types `text` into the name cell of `item` and ends the edit with Enter.
void Rename(CMyListCtrl& list, int item, PCXSTR text) {
  CGridCtrlEx* grid = list.GetGridCtrl();
  // Editing has to be started first, because the edit window fetched below belongs to the running
  // edit.
  ASSERT_TRUE(grid->EditCell(item + 1, CLayerManagerDialog::kName, CPoint(-1, -1), VK_LBUTTON));
  CWnd* edit = grid->GetCell(item + 1, CLayerManagerDialog::kName)->GetEditWnd();
  ASSERT_NE(edit, nullptr);
  edit->SetWindowText(text);
  // Enter ends the edit, so `edit` is not used after this line.
  edit->SendMessage(WM_CHAR, VK_RETURN);
}

//! Presses the colour cell's button of `item`.
void PressColourButton(CMyListCtrl& list, int item) {
  CGridCtrlEx* grid = list.GetGridCtrl();
  ASSERT_TRUE(grid->EditCell(item + 1, CLayerManagerDialog::kColour, CPoint(-1, -1), VK_LBUTTON));
  // For a colour cell the edit window is the button itself.
  CWnd* button = grid->GetCell(item + 1, CLayerManagerDialog::kColour)->GetEditWnd();
  ASSERT_NE(button, nullptr);
  // Returns when the button's handler is finished, including the colour dialog that a
  // CommonDialogScript answers. Only then is the edit ended.
  button->SendMessage(BM_CLICK);
  grid->EndEditing();
}

// Compares the first column with case, and gives the first match or -1. After a rename the row has
// to be looked up under its new spelling.
int RowOf(CMyListCtrl& list, PCXSTR name) {
  for (int item = 0; item < list.GetItemCount(); ++item) {
    if (list.GetItemText(item, 0) == name) {
      return item;
    }
  }
  return -1;
}

// Registers itself for the control's events when constructed and clears the registration when
// destroyed. There is one registration, so two logs must not be alive together; a copy would clear
// it too early, hence the deleted copy operations.
class EventLog : public ITarvoCustomEventBase {
 public:
  EventLog() { InitCallCustomEvent(this); }
  ~EventLog() { InitCallCustomEvent(nullptr); }
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;
  bool CallCustomEvent(COcxDlg*, const wchar_t* name, KvResbuf* params, CString&) override {
    std::string line;
    // Takes the low byte of each character, which is enough for the ASCII event names compared in
    // the tests.
    for (const wchar_t* c = name; *c != 0; ++c) {
      line += static_cast<char>(*c);
    }
    if (line == "Kv_UpdateDisplay") {
      return true;  // every repaint tells the host; not what these tests look at
    }
    names.push_back(line);
    std::vector<std::int64_t> values;
    std::vector<std::string> texts;
    // Each parameter is read both as an id and as a text, and a test looks at the form its event
    // uses. Without parameters both lists are empty but are still added below.
    for (std::int32_t i = 0; params != nullptr && i < params->GetCount(); ++i) {
      values.push_back(params->AtObjectId(i));
      texts.push_back(Narrow(params->AtString(i)));
    }
    ids.push_back(values);
    strings.push_back(texts);
    return true;
  }
  // The three lists run in parallel: index i is the same event in each.
  std::vector<std::string> names;
  std::vector<std::vector<std::int64_t>> ids;
  std::vector<std::vector<std::string>> strings;
};

// Gives each test a fresh host window, control and scratch folder. Open, Run and Save work on that
// one control and may be called repeatedly.
class LayerDialogsWindowTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
    PCXSTR cls = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    // The host comes before the control, which is created inside it and needs its window.
    ASSERT_TRUE(m_host.CreateEx(0, cls, u"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                                CRect(0, 0, 800, 600), nullptr, 0));
    m_control = Tarvo::CreateTarvo(&m_host, CRect(0, 0, 700, 500), COcxDlg::kNoBorder, nullptr, nullptr, 0, 0);
    ASSERT_NE(m_control, nullptr);
    // Makes this control's document the active one before any dialog or command runs.
    Kv::SetActiveDoc(m_control->GetDocument());
    m_scratch = "/tmp/kvlayerdialogs-" + RunTag();
    ::CreateDirectoryW(WinPath(m_scratch).c_str(), nullptr);
  }
  void TearDown() override {
    // TearDown also runs when an assertion stopped SetUp, so the control may still be null.
    if (m_control != nullptr) {
      Tarvo::FreeTarvoMem(m_control);
    }
    TarvoTestFixture::TearDown();
    // The host goes after the control that was created in it.
    m_host.DestroyWindow();
    // RemoveDirectoryW removes empty folders only, so the files go first. A test that writes
    // another file into the scratch folder must add its name here; names that were not written do
    // no harm.
    for (const char* name : {"/out.dxf", "/custom.lin"}) {
      ::DeleteFileW(WinPath(m_scratch + name).c_str());
    }
    ::RemoveDirectoryW(WinPath(m_scratch).c_str());
  }
  // An empty macro means that no samples were configured; the tests that read them are then
  // skipped, not failed.
  static bool HaveSamples() { return std::string(KV_SHARED_TEST_DATA).size() > 0; }
  bool Open(const std::string& unixPath) {
    const std::wstring path = WinPath(unixPath);
    return Tarvo::ReadDwg(m_control, path.c_str(), false, 0x11FFFF, nullptr, nullptr, 0, nullptr, false, 0) == 1;
  }
  // Asks the control anew at each call, so the result fits the drawing that is open at that
  // moment.
  KcDbDatabase* Db() const { return m_control->GetOcxDoc()->DataBase(); }
  //! Sends the command string and pumps until `done` holds (the scripted dialogs have closed).
  void Run(PCXSTR command, const bool& done) {
    // `done` is a reference because a dialog handler sets it while the loop below pumps messages;
    // a copy would keep its first value. The loop gives up after 200 rounds, so a dialog that was
    // not opened ends as a failure and not as a hang.
    Kv::kcDocManager()->sendStringToExecute(m_control->GetOcxDoc()->KcApDoc(), command, true, false, false, nullptr);
    for (int i = 0; i < 200 && !done; ++i) {
      kvtest::Pump(25);
    }
    EXPECT_TRUE(done) << "the scripted dialogs did not close";
  }
  bool Save(const std::string& unixPath) {
    const std::wstring path = WinPath(unixPath);
    return Tarvo::SaveDwg(m_control, path.c_str(), nullptr, static_cast<KcDb::KcDbDwgVersion>(409), nullptr, nullptr) ==
           1;
  }

  // Declared first, so the application object is constructed before the host window object and
  // destroyed after it.
  afx::test::AppFixture m_app;
  CWnd m_host;
  // Stays null until SetUp has created the control, and is released by FreeTarvoMem rather than
  // delete.
  COcxDlg* m_control = nullptr;
  std::string m_scratch;
};

TEST_F(LayerDialogsWindowTest, TheLayerManagerListsWhatEzdxfReadsFromEachSample) {
  if (!HaveSamples()) {
    GTEST_SKIP() << "no shared samples";
  }
  const std::string root = KV_SHARED_TEST_DATA;
  // The first path is opened in the control, the second is read by ezdxf. They differ for the DWG,
  // whose expected layers come from the DXF of the same name.
  const std::pair<const char*, const char*> samples[] = {{"dwg/example_2000.dxf", "dwg/example_2000.dxf"},
                                                         {"dwg/example_2000.dwg", "dwg/example_2000.dxf"},
                                                         {"dxf/colors.dxf", "dxf/colors.dxf"},
                                                         {"dxf/viewports.dxf", "dxf/viewports.dxf"},
                                                         {"dxf/visibility.dxf", "dxf/visibility.dxf"}};
  for (const auto& [drawing, oracle] : samples) {
    SCOPED_TRACE(drawing);
    ASSERT_TRUE(Open(root + "/" + drawing));
    const LayerLines expected = Sorted(EzdxfLayers(root + "/" + oracle));
    LayerLines shown;
    bool done = false;
    ModalScript script;
    script.expect(CLayerManagerDialog::IDD, [&](CDialog& dlg) {
      auto& dialog = dynamic_cast<CLayerManagerDialog&>(dlg);
      // The dialog exists only while its handler runs, so its rows are copied out for the
      // comparison after Run.
      shown = DialogLayers(dialog);
      // Layer "0" cannot be renamed: its name cell is a plain cell, the others edit in place.
      const int zero = RowOf(dialog.List(), u"0");
      EXPECT_EQ(dynamic_cast<CGridCellEdit*>(dialog.List().GetGridCtrl()->GetCell(zero + 1, 0)), nullptr);
      // Picks some row other than that of layer "0": grid row 2 if "0" is item 0 and so in grid
      // row 1, otherwise grid row 1.
      EXPECT_NE(dynamic_cast<CGridCellEdit*>(dialog.List().GetGridCtrl()->GetCell(zero == 0 ? 2 : 1, 0)), nullptr);
      ModalScript::click(dlg, IDCANCEL);
      done = true;
    });
    Run(u"KvLayerManager", done);
    EXPECT_TRUE(SameLayers(Sorted(shown), expected));
  }
}

TEST_F(LayerDialogsWindowTest, AddRenameFreezeColourAndLinetypeReachTheSavedDrawing) {
  if (!HaveSamples()) {
    GTEST_SKIP() << "no shared samples";
  }
  const std::string sample = std::string(KV_SHARED_TEST_DATA) + "/dxf/colors.dxf";
  ASSERT_TRUE(Open(sample));
  // The expectation starts from the untouched sample and gets the same edits applied below. An
  // unwanted change to any other layer therefore shows up as a difference.
  LayerLines expected = EzdxfLayers(sample);
  EventLog events;
  afx::test::CommonDialogScript colours;
  // The answer to the one colour dialog, opened from the new layer's colour cell.
  colours.color(RGB(0, 0, 255));
  bool done = false;
  ModalScript script;
  // The handlers nest. The manager's is still running when its click on the linetype cell opens
  // the selection dialog, and that one's is still running when the load button opens the third.
  // The manager's last lines therefore run after both others have closed.
  script
      .expect(CLayerManagerDialog::IDD,
              [&](CDialog& dlg) {
                CMyListCtrl& list = dynamic_cast<CLayerManagerDialog&>(dlg).List();
                ModalScript::click(dlg, CLayerManagerDialog::kAddId);
                // A new layer is appended, so it is the last row.
                const int added = list.GetItemCount() - 1;
                EXPECT_EQ(Narrow(list.GetItemText(added, 0)), "新建图层1");
                PressColourButton(list, added);
                Rename(list, RowOf(list, u"RED"), u"RED_RENAMED");
                ClickCell(list, RowOf(list, u"BLUE"), CLayerManagerDialog::kFreeze);
                ClickCell(list, RowOf(list, u"BLUE"), CLayerManagerDialog::kLinetype);  // the selection dialog
                // OK is what writes the edited rows to the drawing, so it comes after all the
                // edits.
                ModalScript::click(dlg, IDOK);
                done = true;
              })
      .expect(CLineSelectDialog::IDD,
              [&](CDialog& dlg) {
                auto& select = dynamic_cast<CLineSelectDialog&>(dlg);
                EXPECT_EQ(Narrow(select.List().GetItemText(0, 0)), "Continuous");
                EXPECT_EQ(Narrow(select.List().GetItemText(0, 2)), "Solid line");
                EXPECT_EQ(select.List().GetCurSel(), 0) << "the layer's linetype";
                EXPECT_GE(select.List().GetItemImage(0, CLineSelectDialog::kLook), 0) << "a preview";
                ModalScript::click(dlg, CLineSelectDialog::kLoadId);  // the loading dialog
                EXPECT_EQ(Narrow(select.List().GetItemText(select.List().GetCurSel(), 0)), "DASHED_SHORT")
                    << "the loaded linetype's new row is selected";
                ModalScript::click(dlg, IDOK);
              })
      .expect(CLoadLinetypeDialog::IDD, [&](CDialog& dlg) {
        auto& load = dynamic_cast<CLoadLinetypeDialog&>(dlg);
        CString path;
        dlg.GetDlgItemText(CLoadLinetypeDialog::kPathId, path);
        // The last seven characters are the separator and the file name; the folder depends on
        // where the program lies.
        EXPECT_EQ(Narrow(path).substr(Narrow(path).size() - 7), "\\kv.lin");
        const int row = RowOf(load.List(), u"DASHED_SHORT");
        ASSERT_GE(row, 0);
        load.List().SetCurSel(row);
        ModalScript::click(dlg, IDOK);
      });
  Run(u"KvLayerManager", done);

  ASSERT_TRUE(Save(m_scratch + "/out.dxf"));
  // What the reader sees in the saved drawing: exactly the changes made.
  for (std::string& line : expected) {
    // The tab belongs to the prefix, so that a layer whose name merely begins with RED is left
    // alone.
    if (line.rfind("RED\t", 0) == 0) {
      line.replace(0, 3, "RED_RENAMED");
    } else if (line.rfind("BLUE\t", 0) == 0) {
      std::vector<std::string> fields;
      std::istringstream split(line);
      for (std::string field; std::getline(split, field, '\t');) {
        fields.push_back(field);
      }
      // Field 3 is the frozen flag and field 6 the linetype, counted from 0 in the oracle's line.
      fields[3] = "1";
      fields[6] = "DASHED_SHORT";
      line = fields[0];
      for (std::size_t i = 1; i < fields.size(); ++i) {
        line += "\t" + fields[i];
      }
    }
  }
  // The new layer is blue from the scripted colour dialog, not off, frozen or locked, is plotted,
  // and has the Continuous linetype.
  expected.push_back("新建图层1\t0,0,255\t0\t0\t0\t1\tContinuous");
  EXPECT_TRUE(SameLayers(Sorted(EzdxfLayers(m_scratch + "/out.dxf")), Sorted(expected)));
  // The whole list is compared, so this also shows that renaming, freezing and changing the
  // linetype send no event recorded here.
  ASSERT_EQ(events.names, std::vector<std::string>{"Kv_NewAddLayer"});
  KcDbSymbolTableRecordPointer<KcDbLayerTableRecord> made(u"新建图层1", Db(), KcDb::kForRead);
  ASSERT_EQ(made.openStatus(), Kcad::eOk);
  EXPECT_EQ(events.ids.front(), std::vector<std::int64_t>{made->objectId().asOldId()});
}

TEST_F(LayerDialogsWindowTest, DeleteGuardsTheQuestionAndADeletionThatCancelKeeps) {
  KcDbDatabase* db = Db();
  // Switched on before the changes, since the end of the test undoes the deletion.
  db->undoController()->SetRecordUndo(true);
  const KcDbObjectId used = kvtest::makeLayer(*db, u"Used");
  const KcDbObjectId free = kvtest::makeLayer(*db, u"Free");
  kvtest::makeLayer(*db, u"Kept");
  auto* line = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(5, 5, 0));
  line->setLayer(used);
  kvtest::appendEntity(db->modelSpace(), line);
  EventLog events;
  afx::test::MessageBoxScript boxes;
  // The boxes are listed in the order the handler causes them: four deletions, then the clash at
  // OK. The refused empty name has no entry because it raises no box. The last message shows the
  // clashing name in capitals though "kept" is typed.
  boxes.expect(u"不能删除图层:\"0\",因为图层为系统默认图层", MB_OK, IDOK)
      .expect(u"不能删除图层:\"Used\",因为图层上还有依赖的对象", MB_OK, IDOK)
      .expect(u"你确定要删除图层:\"Kept\"?", MB_YESNO, IDNO)
      .expect(u"你确定要删除图层:\"Free\"?", MB_YESNO, IDYES)
      .expect(u"图层名:KEPT重复，无效图层名", MB_OK, IDOK);
  bool done = false;
  ModalScript script;
  script.expect(CLayerManagerDialog::IDD, [&](CDialog& dlg) {
    CMyListCtrl& list = dynamic_cast<CLayerManagerDialog&>(dlg).List();
    for (PCXSTR name : {u"0", u"Used", u"Kept", u"Free"}) {
      // The delete button works on the selected row, so the row is selected before each click.
      list.SetCurSel(RowOf(list, name));
      ModalScript::click(dlg, CLayerManagerDialog::kDeleteId);
    }
    EXPECT_EQ(RowOf(list, u"Free"), -1);
    EXPECT_GE(RowOf(list, u"Kept"), 0) << "No keeps the layer";
    EXPECT_GE(RowOf(list, u"Used"), 0);
    // An empty name is refused where it is typed.
    Rename(list, RowOf(list, u"Kept"), u"");
    EXPECT_GE(RowOf(list, u"Kept"), 0);
    // A duplicate name at OK keeps the dialog open and writes nothing.
    Rename(list, RowOf(list, u"Used"), u"kept");
    ModalScript::click(dlg, IDOK);
    // Still modal, so OK did not close the dialog and Cancel has to end it.
    EXPECT_TRUE(dlg.ContinueModal());
    ModalScript::click(dlg, IDCANCEL);
    done = true;
  });
  Run(u"KvLayerManager", done);
  // The last argument opens erased records too; without it the deleted layer could not be opened
  // and examined.
  KcDbObjectPointer<KcDbLayerTableRecord> gone(free, KcDb::kForRead, true);
  ASSERT_EQ(gone.openStatus(), Kcad::eOk);
  EXPECT_TRUE(gone->isErased()) << "Cancel leaves the deletion";
  KcDbObjectPointer<KcDbLayerTableRecord> stays(used, KcDb::kForRead);
  CString name;
  stays->getNameEx(name);
  // The row had been renamed to "kept" in the dialog, but the edit was dropped with Cancel, unlike
  // the deletion.
  EXPECT_EQ(Narrow(name), "Used") << "nothing written";
  ASSERT_EQ(events.names, std::vector<std::string>{"Kv_DeleteLayer"});
  EXPECT_EQ(events.strings.front(), std::vector<std::string>{"Free"});
  // The deletion is one undo step.
  Kv::kcDocManager()->sendStringToExecute(m_control->GetOcxDoc()->KcApDoc(), u"u", true, false, false, nullptr);
  // The undo runs as a command, so messages are pumped before its effect is read.
  kvtest::Pump(200);
  KcDbObjectPointer<KcDbLayerTableRecord> back(free, KcDb::kForRead, true);
  ASSERT_EQ(back.openStatus(), Kcad::eOk);
  EXPECT_FALSE(back->isErased()) << "undo brings the layer back";
}

TEST_F(LayerDialogsWindowTest, ToggleAndInvertTheVisibilityOfEveryRow) {
  // The last argument makes A start switched off, which gives the mixed state the steps below
  // need.
  kvtest::makeLayer(*Db(), u"A", false, true);
  kvtest::makeLayer(*Db(), u"B");
  bool done = false;
  ModalScript script;
  script.expect(CLayerManagerDialog::IDD, [&](CDialog& dlg) {
    CMyListCtrl& list = dynamic_cast<CLayerManagerDialog&>(dlg).List();
    const auto images = [&] {
      std::vector<int> out;
      for (int item = 0; item < list.GetItemCount(); ++item) {
        out.push_back(list.GetItemImage(item, CLayerManagerDialog::kVisible));
      }
      return out;
    };
    // The rows are "0", A and B; image 0 means on and 1 means off.
    EXPECT_EQ(images(), (std::vector<int>{0, 1, 0}));
    ModalScript::click(dlg, CLayerManagerDialog::kInvertId);
    EXPECT_EQ(images(), (std::vector<int>{1, 0, 1}));
    CString first;
    dlg.GetDlgItemText(CLayerManagerDialog::kToggleId, first);
    ModalScript::click(dlg, CLayerManagerDialog::kToggleId);
    // Starting from the mixed state 1, 0, 1 the button switches all layers off and does not flip
    // them one by one. Its text then offers the opposite, and a second click switches all on.
    EXPECT_EQ(images(), (std::vector<int>{1, 1, 1}));
    CString text;
    dlg.GetDlgItemText(CLayerManagerDialog::kToggleId, text);
    EXPECT_EQ(Narrow(text), "打开所有图层");
    ModalScript::click(dlg, CLayerManagerDialog::kToggleId);
    EXPECT_EQ(images(), (std::vector<int>{0, 0, 0}));
    dlg.GetDlgItemText(CLayerManagerDialog::kToggleId, text);
    EXPECT_EQ(text, first) << "twice: the first text again";
    // A click on a cell toggles it too; OK switches off without regenerating.
    ClickCell(list, 2, CLayerManagerDialog::kVisible);
    ModalScript::click(dlg, IDOK);
    done = true;
  });
  Run(u"KvLayerManager", done);
  KcDbSymbolTableRecordPointer<KcDbLayerTableRecord> b(u"B", Db(), KcDb::kForRead);
  EXPECT_TRUE(b->isOff());
  KcDbSymbolTableRecordPointer<KcDbLayerTableRecord> a(u"A", Db(), KcDb::kForRead);
  EXPECT_FALSE(a->isOff());
}

TEST_F(LayerDialogsWindowTest, LoadingReplacesOnYesLeavesAllOnNoAndReloadsTheWholeFile) {
  const std::string lin = m_scratch + "/custom.lin";
  // The stream is a temporary and closes at the end of the statement, so the file is complete
  // before a dialog reads it. TVBAD has an unclosed bracket, which makes its definition invalid.
  std::ofstream(std::filesystem::path(WinPath(lin)))
      << "*TVDASH,Long dash\nA,2,-1\n*TVBAD,Broken\nA,[\"X\",NOSTYLE\n*TVDOT,Dots\nA,0,-.5\n";
  // An existing TVDASH with another pattern.
  auto* record = new KcDbLinetypeTableRecord();
  record->setName(u"TVDASH");
  record->setNumDashes(2);
  record->setDashLengthAt(0, 9);
  record->setDashLengthAt(1, -9);
  const KcDbObjectId dash = kvtest::addTableRecord<KcDbLinetypeTable>(*Db(), record);
  // Opens the record by its first id, so a changed length proves that the record itself was
  // rewritten and not replaced by another.
  const auto firstDash = [&] {
    KcDbObjectPointer<KcDbLinetypeTableRecord> opened(dash, KcDb::kForRead);
    return opened->dashLengthAt(0);
  };
  const auto has = [&](PCXSTR name) {
    KcDbSymbolTableRecordPointer<KcDbLinetypeTableRecord> opened(name, Db(), KcDb::kForRead);
    return opened.openStatus() == Kcad::eOk;
  };
  const std::wstring wide = WinPath(lin);
  // wchar_t has 16 bits on Windows, so the buffer can be read as char16_t without conversion.
  const CString path(reinterpret_cast<const char16_t*>(wide.c_str()));
  afx::test::CommonDialogScript files;
  // Four answers for the four runs through `choose`; the run with the missing file has its own
  // script.
  files.file(path.GetString()).file(path.GetString()).file(path.GetString()).file(path.GetString());
  afx::test::MessageBoxScript boxes;
  // Three boxes for four runs: No and Yes for TVDASH, then the message for TVBAD. Reloading the
  // whole file shows none, since it neither asks nor reports in a box.
  boxes.expect(u"线型 TVDASH 已经加载,是否需要重载?", MB_YESNO, IDNO)
      .expect(u"线型 TVDASH 已经加载,是否需要重载?", MB_YESNO, IDYES)
      .expect(u"文件中的线型数据不正确，加载失败", MB_OK, IDOK);
  ModalScript script;
  // Each run opens kv.lin first; the file button reads the test's file.
  const auto choose = [&](PCXSTR entry) {
    // `entry` is captured by value because it is a parameter of `choose`, gone when the handler
    // runs later. What is captured by reference lives until the end of the test.
    return [&, entry](CDialog& dlg) {
      auto& load = dynamic_cast<CLoadLinetypeDialog&>(dlg);
      EXPECT_GT(load.List().GetItemCount(), 5) << "kv.lin's entries";
      ModalScript::click(dlg, CLoadLinetypeDialog::kFileId);
      CString shown;
      dlg.GetDlgItemText(CLoadLinetypeDialog::kPathId, shown);
      EXPECT_EQ(shown, path);
      // The broken entry is listed as well; its definition is checked when it is loaded, not when
      // the list is filled.
      ASSERT_EQ(load.List().GetItemCount(), 3);
      // A null entry stands for the button that reloads the whole file.
      if (entry == nullptr) {
        ModalScript::click(dlg, CLoadLinetypeDialog::kReloadAllId);
        return;
      }
      load.List().SetCurSel(RowOf(load.List(), entry));
      ModalScript::click(dlg, IDOK);
    };
  };
  // A file that cannot be read: the message, an empty list, and OK refuses.
  const std::wstring missingWide = WinPath(m_scratch + "/missing.lin");
  const CString missing(reinterpret_cast<const char16_t*>(missingWide.c_str()));
  {
    // These two scripts live in a block of their own, so the four file answers above are left for
    // the later runs.
    afx::test::CommonDialogScript missingFile;
    missingFile.file(missing.GetString());
    afx::test::MessageBoxScript refusals;
    refusals.expect(u"加载线型文件 " + missing + u"失败", MB_OK, IDOK).expect(u"数据为空.", MB_OK, IDOK);
    script.expect(CLoadLinetypeDialog::IDD, [&](CDialog& dlg) {
      auto& load = dynamic_cast<CLoadLinetypeDialog&>(dlg);
      ModalScript::click(dlg, CLoadLinetypeDialog::kFileId);
      EXPECT_EQ(load.List().GetItemCount(), 0);
      ModalScript::click(dlg, IDOK);
      // OK on an empty list does not end the dialog, so it is cancelled, and the call below
      // reports false.
      EXPECT_TRUE(dlg.ContinueModal()) << "nothing to choose";
      ModalScript::click(dlg, IDCANCEL);
    });
    CString name, description, definition;
    EXPECT_FALSE(Tarvo::ShowLoadLinetypeDialog(name, description, definition, nullptr));
    EXPECT_TRUE(name.IsEmpty());
  }
  script.expect(CLoadLinetypeDialog::IDD, choose(u"TVDASH"));
  EXPECT_TRUE(KvLoadLinetypeFromDialog(nullptr).isNull()) << "No";
  EXPECT_EQ(firstDash(), 9) << "No leaves the linetype alone";
  script.expect(CLoadLinetypeDialog::IDD, choose(u"TVDASH"));
  // The same id as before the load, so layers and entities that refer to this linetype stay linked
  // to it.
  EXPECT_EQ(KvLoadLinetypeFromDialog(nullptr), dash) << "Yes replaces, keeping the id";
  EXPECT_EQ(firstDash(), 2);
  script.expect(CLoadLinetypeDialog::IDD, choose(u"TVBAD"));
  EXPECT_TRUE(KvLoadLinetypeFromDialog(nullptr).isNull());
  EXPECT_FALSE(has(u"TVBAD"));
  // Reloading the whole file closes with Cancel: no entry comes back, the good ones are loaded.
  script.expect(CLoadLinetypeDialog::IDD, choose(nullptr));
  EXPECT_TRUE(KvLoadLinetypeFromDialog(nullptr).isNull());
  EXPECT_TRUE(has(u"TVDOT"));
  EXPECT_FALSE(has(u"TVBAD"));
  EXPECT_NE(m_control->GetOcxDoc()->GetCmdFace()->GetCmdDisplay().Find(u"文件中的线型数据不正确，加载失败"), -1)
      << "the bad entry is reported on the command line";
  // The file dialog started in the folder of the file chosen before.
  ASSERT_EQ(files.seen().size(), 4u);
  EXPECT_NE(files.seen()[0].flags & OFN_HIDEREADONLY, 0u);
  EXPECT_EQ(files.seen()[0].filter, CString(u"linetype files (*.lin)|*.lin||"));
  EXPECT_EQ(files.seen()[0].defExt, CString(u"lin"));
  // Keeps the trailing backslash, the form in which the folder is also stored in the profile.
  const CString folder = path.Left(path.ReverseFind(u'\\') + 1);
  EXPECT_EQ(files.seen()[1].initialFolder, folder);
  EXPECT_EQ(AfxGetApp()->GetProfileString(u"Tarvo", u"LineType"), folder);
}

TEST_F(LayerDialogsWindowTest, TheToolbarsLayerBoxMovesASelectionOrSetsTheCurrentLayer) {
  KcDbDatabase* db = Db();
  db->undoController()->SetRecordUndo(true);
  const KcDbObjectId target = kvtest::makeLayer(*db, u"Target");
  // "Target" is the beginning of "Targets", so a search by prefix would be caught by the checks
  // below.
  kvtest::makeLayer(*db, u"Targets");
  const KcDbObjectId first = kvtest::appendEntity(db->modelSpace(), new KcDbLine(KcGePoint3d(), KcGePoint3d(1, 0, 0)));
  const KcDbObjectId second = kvtest::appendEntity(db->modelSpace(), new KcDbLine(KcGePoint3d(), KcGePoint3d(0, 1, 0)));
  CPropertyToolBarControl combos(m_control->GetOcxDoc());
  // Registered so that the boxes hear of changes to the drawing, which the last part of the test
  // relies on.
  db->addReactor(&combos);
  CWnd* layers = combos.CreateLayerCombo(nullptr, &m_host);
  CWnd* linetypes = combos.CreateLinetypeCombo(nullptr, &m_host);
  ASSERT_NE(layers, nullptr);
  ASSERT_NE(linetypes, nullptr);
  auto* box = static_cast<CComboBox*>(layers);
  // The mask keeps the combo box type, the owner-draw bits and CBS_HASSTRINGS, and drops other
  // style bits, which are not under test.
  EXPECT_EQ(box->GetStyle() & 0x23Fu, static_cast<DWORD>(CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS));
  EXPECT_EQ(box->GetItemHeight(0), 16);
  const auto shown = [](CWnd* wnd) {
    auto* combo = static_cast<CComboBox*>(wnd);
    CString text;
    if (combo->GetCurSel() >= 0) {
      combo->GetLBText(combo->GetCurSel(), text);
    }
    return Narrow(text);
  };
  EXPECT_EQ(shown(layers), "0");
  auto* lt = static_cast<CComboBox*>(linetypes);
  for (int i = 0; i < 3; ++i) {
    CString text;
    lt->GetLBText(i, text);
    EXPECT_EQ(Narrow(text),
              (std::vector<std::string>{"ByLayer", "ByBlock", "Continuous"})[static_cast<std::size_t>(i)]);
  }
  // The box selects by the whole name, never by a prefix: "Targ" would show "Target".
  combos.GetLayerCombo()->SelectName(u"Targets", false);
  EXPECT_EQ(shown(layers), "Targets");
  combos.GetLayerCombo()->SelectName(u"Targ", false);
  EXPECT_EQ(shown(layers), "Targets") << "a name the drawing lacks leaves the selection";
  combos.GetLayerCombo()->SelectName(u"Target", false);
  EXPECT_EQ(shown(layers), "Target");

  EventLog events;
  const auto choose = [&](PCXSTR name) {
    // SetCurSel sends no notification of its own, so the CBN_SELCHANGE a user's choice would cause
    // is sent to the parent by hand.
    box->SetCurSel(box->FindStringExact(-1, name));
    m_host.SendMessage(WM_COMMAND, MAKEWPARAM(box->GetDlgCtrlID(), CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(box->GetSafeHwnd()));
  };
  db->GetImp()->AddCurSelectEntId(first, false);
  db->GetImp()->AddCurSelectEntId(second, false);
  const KcDbObjectId layer0 = db->clayer();
  // With two entities selected, the choice moves them to the layer and leaves the current layer as
  // it was.
  choose(u"Target");
  for (const KcDbObjectId& id : {first, second}) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    EXPECT_EQ(entity->layerId(), target);
  }
  EXPECT_EQ(db->clayer(), layer0) << "CLAYER unchanged";
  ASSERT_EQ(events.names, std::vector<std::string>{"Kv_ObjectLayerModify"});
  // One event carries both ids, rather than one event for each entity.
  EXPECT_EQ(events.ids.front().size(), 2u);
  Kv::kcDocManager()->sendStringToExecute(m_control->GetOcxDoc()->KcApDoc(), u"u", true, false, false, nullptr);
  kvtest::Pump(200);
  for (const KcDbObjectId& id : {first, second}) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    EXPECT_EQ(entity->layerId(), layer0) << "one undo step";
  }
  // With the selection cleared, the same choice takes the other path and sets the current layer.
  // No further event is logged for it, so the count stays 1.
  db->GetImp()->ClearCurSelectEntId(false);
  choose(u"Target");
  EXPECT_EQ(db->clayer(), target);
  EXPECT_EQ(shown(layers), "Target");
  EXPECT_EQ(events.names.size(), 1u);
  // Switching the current layer off elsewhere reaches the box's item.
  {
    // The block closes the record, so the change is complete before the box's item is read.
    KcDbObjectPointer<KcDbLayerTableRecord> current(target, KcDb::kForWrite);
    current->setIsOff(true);
  }
  const int at = box->FindStringExact(-1, u"Target");
  // Bit 24 of the item data tells whether the layer is shown as off.
  EXPECT_NE(static_cast<std::uint32_t>(box->GetItemData(at)) & (1u << 24), 0u) << "the off image";
  // Removed while `combos` still exists, because the database would otherwise keep a pointer to an
  // object that is gone.
  db->removeReactor(&combos);
  combos.DestroyCombos();
}

TEST_F(LayerDialogsWindowTest, ADoubleClickInTheSelectionDialogChoosesTheLinetypeByName) {
  kvtest::makeLayer(*Db(), u"A");
  bool done = false;
  ModalScript script;
  script
      .expect(CLayerManagerDialog::IDD,
              [&](CDialog& dlg) {
                CMyListCtrl& list = dynamic_cast<CLayerManagerDialog&>(dlg).List();
                ClickCell(list, RowOf(list, u"A"), CLayerManagerDialog::kLinetype);
                // A search limited to position 0 tests how the text begins. The comma is included
                // so that a longer name starting with DASHED does not match.
                EXPECT_EQ(
                    Narrow(list.GetItemText(RowOf(list, u"A"), CLayerManagerDialog::kLinetype)).rfind("DASHED,", 0), 0u)
                    << "name and description";
                ModalScript::click(dlg, IDOK);
                done = true;
              })
      .expect(CLineSelectDialog::IDD, [&](CDialog& dlg) {
        CMyListCtrl& list = dynamic_cast<CLineSelectDialog&>(dlg).List();
        CGridCtrlEx* grid = list.GetGridCtrl();
        CRect cell;
        ASSERT_TRUE(grid->GetCellRect(RowOf(list, u"DASHED") + 1, 0, &cell));
        grid->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
        // The dialog ends on its timer, once the list's notification has returned.
        for (int i = 0; i < 100 && dlg.ContinueModal(); ++i) {
          MSG msg;
          // The dialog's own loop does not go on while this handler runs, so the handler has to
          // dispatch the timer message itself. The wait ends after 100 rounds of 10 ms if the
          // dialog stays open.
          while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
          }
          ::Sleep(10);
        }
      });
  Run(u"KvLayerManager", done);
  KcDbSymbolTableRecordPointer<KcDbLayerTableRecord> a(u"A", Db(), KcDb::kForRead);
  KcDbSymbolTableRecordPointer<KcDbLinetypeTableRecord> dashed(u"DASHED", Db(), KcDb::kForRead);
  ASSERT_EQ(dashed.openStatus(), Kcad::eOk);
  // The name shown in the cell was written back as the id of the linetype record.
  EXPECT_EQ(a->linetypeObjectId(), dashed->objectId());
}

//! Paints item `index` of an owner-drawn box into a 180 x 16 bitmap; the pixels, row by row.
std::vector<COLORREF> PaintItem(CComboBox& box, int index) {
  // Paints into memory, so the result does not depend on whether the box is visible or covered.
  CClientDC screen(&box);
  CDC memory;
  CBitmap bitmap;
  EXPECT_TRUE(memory.CreateCompatibleDC(&screen));
  EXPECT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 180, 16));
  CBitmap* previous = memory.SelectObject(&bitmap);
  // Cleared to zero, so the item state has no selected or focus flag and the item is drawn in its
  // normal colours. DrawItem is then called directly with this structure.
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_COMBOBOX;
  item.itemID = static_cast<UINT>(index);
  item.itemAction = ODA_DRAWENTIRE;
  item.hwndItem = box.GetSafeHwnd();
  item.hDC = memory.GetSafeHdc();
  item.rcItem = RECT{0, 0, 180, 16};
  box.DrawItem(&item);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 180; ++x) {
      // Row by row, so the pixel at x, y is found at y * 180 + x.
      pixels.push_back(::GetPixel(memory.GetSafeHdc(), x, y));
    }
  }
  // The bitmap must be out of the device context before it is destroyed at the end of the
  // function.
  memory.SelectObject(previous);
  return pixels;
}

TEST_F(LayerDialogsWindowTest, TheBoxesDrawTheLayersColourAndEachLinetypesPattern) {
  const KcDbObjectId red = kvtest::makeLayer(*Db(), u"Red");
  {
    KcDbObjectPointer<KcDbLayerTableRecord> layer(red, KcDb::kForWrite);
    KcCmColor colour;
    colour.setRGB(200, 30, 40);
    layer->setColor(colour);
  }
  CPropertyToolBarControl combos(m_control->GetOcxDoc());
  auto* layers = static_cast<CComboBox*>(combos.CreateLayerCombo(nullptr, &m_host));
  auto* linetypes = static_cast<CComboBox*>(combos.CreateLinetypeCombo(nullptr, &m_host));
  ASSERT_TRUE(layers && linetypes);
  // The swatch from x 49 to 59, 4 to 14 pixels below the item's top, framed in black.
  const std::vector<COLORREF> layerItem = PaintItem(*layers, layers->FindStringExact(-1, u"Red"));
  // Row 9, column 54 is the middle of the swatch; row 4 in the same column is its upper frame, and
  // column 62 is past its right edge.
  EXPECT_EQ(layerItem[9 * 180 + 54], RGB(200, 30, 40));
  EXPECT_EQ(layerItem[4 * 180 + 54], RGB(0, 0, 0));
  EXPECT_EQ(layerItem[9 * 180 + 62], ::GetSysColor(COLOR_WINDOW)) << "between swatch and text";

  // The pattern across the preview (x 2 to 66): gaps for a dashed linetype, none for Continuous.
  const auto runs = [&](PCXSTR name) {
    const std::vector<COLORREF> pixels = PaintItem(*linetypes, linetypes->FindStringExact(-1, name));
    // The top left pixel lies outside the pattern and serves as the background; any other colour
    // counts as ink.
    const COLORREF back = pixels[0];
    int best = 0;
    int changes = 0;
    for (int y = 1; y < 15; ++y) {
      int inked = 0;
      int switches = 0;
      bool last = false;
      for (int x = 2; x < 66; ++x) {
        const bool ink = pixels[static_cast<std::size_t>(y * 180 + x)] != back;
        inked += ink;
        // The first column is not counted, as it has no neighbour to its left. Ink, gap, ink gives
        // two changes; an unbroken line gives none.
        switches += x > 2 && ink != last;
        last = ink;
      }
      // Keeps the row with the most ink, so the exact height of the line need not be known. A full
      // line has 64 inked columns.
      if (inked > best) {
        best = inked;
        changes = switches;
      }
    }
    return std::make_pair(best, changes);
  };
  const auto [solid, solidChanges] = runs(u"Continuous");
  EXPECT_GE(solid, 60) << "a line across the preview";
  EXPECT_EQ(solidChanges, 0);
  const auto [dashed, dashedChanges] = runs(u"DASHED");
  EXPECT_GT(dashed, 20);
  EXPECT_LT(dashed, 60);
  // Four changes mean at least two gaps between dashes, so the pattern repeats within the preview.
  EXPECT_GE(dashedChanges, 4) << "dashes and gaps";
  combos.DestroyCombos();
}

}  // namespace
