// The drawing comparison on drawings read through the control's file entry point: a pair that ezdxf
// made with every edit logged, a shared sample drawing beside a copy ezdxf edited (its differences
// judged by ezdxf alone), the flags drawn and carried through a DWG file, and the rules' small parts.
#include "control/graph/KvCompare.h"

#include "control/api/Tarvo.h"
#include "control/graph/KvCompareFlagEntity.h"
#include "tests/control/commands/StartedControlTestKit.h"
#include "tests/support/RunCommand.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KvxDbgUtils.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvFaces.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

constexpr std::int32_t kReadEverything = 0x11FFFF;
constexpr KcDb::KcDbDwgVersion kAc1015 = 23;

std::wstring Wide(const CString& text) {
  std::wstring wide;
  for (int i = 0; i < text.GetLength(); ++i) {
    wide += static_cast<wchar_t>(text[i]);
  }
  return wide;
}

std::string Upper(std::string text) {
  for (char& c : text) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return text;
}

//! Handle (upper-case hex) -> kind, from lines "HANDLE\tKIND..."; kind 0 lines are left out.
std::map<std::string, int> ReadKinds(std::istream& in) {
  std::map<std::string, int> kinds;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string handle;
    int kind = -1;
    if (fields >> handle >> kind && kind != 0) {
      kinds[Upper(handle)] = kind;
    }
  }
  return kinds;
}

std::string HandleOf(const KcDbObjectId& id) {
  CString text;
  KvxDbgUtils::objIdToHandleStr(id, text);
  return Upper(text.ToUtf8().GetString());
}

class KvCompareTest : public cmdtest::CommandsFixture {
 protected:
  // The selection asks the display, which holds what the view regenerated: the drawings are shown
  // whole, as a user comparing them would look at them.
  void SetUp() override {
    CommandsFixture::SetUp();
    m_savedZoomAll = Tarvo::IsAutoZoomAll();
    Tarvo::SetIsAutoZoomAll(true);
  }
  void TearDown() override {
    Tarvo::SetIsAutoZoomAll(m_savedZoomAll);
    CommandsFixture::TearDown();
  }
  //! A control whose document has a view (the selection asks the view's display).
  COcxDlg* ViewControl() {
    COcxDlg* control = MakeControl();
    EXPECT_EQ(Doc(control)->CreateView(RECT{0, 0, 800, 600}, nullptr, 0), 1);
#if !defined(_WIN32)
    EXPECT_EQ(Doc(control)->ViewArx()->OnCreate(), 0);
#endif
    return control;
  }
  COcxDlg* Read(const CString& path) {
    COcxDlg* control = ViewControl();
    EXPECT_EQ(
        Tarvo::ReadDwg(control, Wide(path).c_str(), true, kReadEverything, nullptr, nullptr, 0, nullptr, false, 0), 1)
        << path.ToUtf8().GetString();
    return control;
  }
  static CString DataFile(const char* name) {
    return kvtest::FromFsPath(std::filesystem::path(KV_COMPARE_TEST_DATA) / name);
  }
  //! Handle -> kind of the comparison's records.
  static std::map<std::string, int> Found(const KvCompare& compare) {
    std::map<std::string, int> found;
    for (const KcDbObjectId& id : compare.GetCurveIdsOfTheDifferent()) {
      found[HandleOf(id)] = compare.Data().diffs.at(id).kind;
    }
    return found;
  }
  static std::vector<KcDbObjectId> Flags(KcDbDatabase* db) {
    std::vector<KcDbObjectId> flags;
    for (const KcDbObjectId& id : cmdtest::ModelEntities(db)) {
      KcDbObjectPointer<KvCompareFlagEntity> flag(id, KcDb::kForRead);
      if (flag.openStatus() == Kcad::eOk) {
        flags.push_back(id);
      }
    }
    return flags;
  }
  bool m_savedZoomAll = false;

  static int Count(const CString& text, const CString& part) {
    int count = 0;
    for (int at = text.Find(part); at != -1; at = text.Find(part, at + 1)) {
      ++count;
    }
    return count;
  }
};

TEST_F(KvCompareTest, ThePairFindsExactlyTheLoggedEdits) {
  if (!BridgeLoaded()) {
    GTEST_SKIP() << "no DWG bridge";
  }
  COcxDlg* first = Read(DataFile("first.dxf"));
  COcxDlg* second = Read(DataFile("second.dxf"));
  std::ifstream log(kvtest::FsPath(DataFile("edits.tsv")));
  const std::map<std::string, int> logged = ReadKinds(log);
  ASSERT_EQ(logged.size(), 159u);

  KvCompare compare;
  ASSERT_TRUE(compare.Do(first, second, nullptr, nullptr, nullptr));
  EXPECT_EQ(Found(compare), logged);
  for (const KcDbObjectId& id : compare.GetCurveIdsOfTheDifferent()) {
    EXPECT_EQ(compare.IsErase(id), logged.at(HandleOf(id)) == 9) << HandleOf(id);
  }
  // The flag of a moved line sits on the line (the closest point to the searched box's centre).
  for (const KcDbObjectId& id : compare.GetCurveIdsOfTheDifferent()) {
    if (HandleOf(id) == "31") {
      KcDbObjectPointer<KcDbLine> line(id, KcDb::kForRead);
      ASSERT_EQ(line.openStatus(), Kcad::eOk);
      EXPECT_TRUE(compare.GetPos(id).isEqualTo(KcGePoint3d(20, 10, 0)));
    }
  }

  // The same pair the other way round: only the first drawing's entities count, so the edits the
  // second holds show, the erased line does not (it is the second's) and nothing is "erased".
  KvCompare back;
  ASSERT_TRUE(back.Do(second, first, nullptr, nullptr, nullptr));
  std::map<std::string, int> expected = logged;
  for (auto it = expected.begin(); it != expected.end();) {
    it = it->second == 9 ? expected.erase(it) : std::next(it);
  }
  EXPECT_EQ(Found(back), expected);
}

TEST_F(KvCompareTest, FlagsAreCappedReplacedAndSurviveADwgFile) {
  if (!BridgeLoaded()) {
    GTEST_SKIP() << "no DWG bridge";
  }
  COcxDlg* first = Read(DataFile("first.dxf"));
  COcxDlg* second = Read(DataFile("second.dxf"));
  KvCompare compare;
  ASSERT_TRUE(compare.Do(first, second, nullptr, nullptr, nullptr));
  ASSERT_EQ(compare.GetCurveIdsOfTheDifferent().size(), 159u);

  CCmdFace* face = Doc(first)->GetCmdFace();
  const CString before = face->GetCmdDisplay();
  compare.DrawFlag(0, true);
  const CString message = u"不一样的地方太多，只标记了一部份";
  EXPECT_EQ(Count(face->GetCmdDisplay(), message) - Count(before, message), 1);
  std::vector<KcDbObjectId> flags = Flags(Db(first));
  ASSERT_EQ(flags.size(), 101u);

  // Each flag marks a recorded entity at its position, with the marker block of its kind.
  KcDbObjectId general, erased;
  {
    KcDbObjectPointer<KcDbBlockTable> table(Db(first)->blockTableId(), KcDb::kForRead);
    ASSERT_EQ(table.openStatus(), Kcad::eOk);
    table->getAt(u"KvCompareDrawFlag", general);
    table->getAt(u"KvCompareDrawFlagErase", erased);
  }
  EXPECT_FALSE(general.isNull()) << "the marker drawings beside the libraries";
  EXPECT_FALSE(erased.isNull());
  for (const KcDbObjectId& id : flags) {
    KcDbObjectPointer<KvCompareFlagEntity> flag(id, KcDb::kForRead);
    const KcDbObjectId marked = flag->comparedEntity();
    EXPECT_TRUE(flag->position().isEqualTo(compare.GetPos(marked)));
    EXPECT_EQ(flag->flagBlock(), compare.IsErase(marked) ? erased : general);
  }

  // A second round clears the first.
  compare.DrawFlag(3, false);
  EXPECT_EQ(Flags(Db(first)).size(), 101u);

  // Through a DWG file and back the flags keep what they mark and where.
  kvtest::ScratchFolder scratch{Kv::GetTempPathW() + u"kvcompare-flags"};
  const CString path = scratch.file(u"flagged.dwg");
  ASSERT_EQ(Tarvo::SaveDwg(first, Wide(path).c_str(), nullptr, kAc1015, nullptr, nullptr), 1);
  COcxDlg* reread = Read(path);
  const std::vector<KcDbObjectId> kept = Flags(Db(reread));
  ASSERT_EQ(kept.size(), 101u);
  std::map<std::string, std::string> positions;
  for (const KcDbObjectId& id : Flags(Db(first))) {
    KcDbObjectPointer<KvCompareFlagEntity> flag(id, KcDb::kForRead);
    const KcGePoint3d p = flag->position();
    positions[HandleOf(flag->comparedEntity())] = std::to_string(p.x) + "," + std::to_string(p.y);
  }
  for (const KcDbObjectId& id : kept) {
    KcDbObjectPointer<KvCompareFlagEntity> flag(id, KcDb::kForRead);
    const KcGePoint3d p = flag->position();
    EXPECT_EQ(positions[HandleOf(flag->comparedEntity())], std::to_string(p.x) + "," + std::to_string(p.y));
    EXPECT_FALSE(flag->flagBlock().isNull());
  }
}

TEST_F(KvCompareTest, TheFlagScaleComesFromTheExtentsOrThePixels) {
  COcxDlg* first = ViewControl();
  COcxDlg* second = ViewControl();
  cmdtest::AddLine(Db(first), KcGePoint3d(0, 0, 0), KcGePoint3d(1200, 300, 0));
  Kv::Regen(Doc(first)->KcApDoc());
  KvCompare compare;
  ASSERT_TRUE(compare.Do(first, second, nullptr, nullptr, nullptr));
  ASSERT_EQ(compare.GetCurveIdsOfTheDifferent().size(), 1u);
  const KcDbObjectId line = compare.GetCurveIdsOfTheDifferent().front();
  EXPECT_TRUE(compare.IsErase(line)) << "the empty second drawing has no such handle";
  EXPECT_TRUE(compare.GetPos(line).isEqualTo(KcGePoint3d(600, 150, 0)));

  compare.DrawFlag(0, true);
  std::vector<KcDbObjectId> flags = Flags(Db(first));
  ASSERT_EQ(flags.size(), 1u);
  {
    KcDbObjectPointer<KvCompareFlagEntity> flag(flags.front(), KcDb::kForRead);
    EXPECT_NEAR(flag->scale().sx, 2.0, 1e-12);
    EXPECT_NEAR(flag->scale().sz, 2.0, 1e-12);
    EXPECT_EQ(flag->rotation(), 0.0);
  }
  compare.DrawFlag(10, true);
  flags = Flags(Db(first));
  ASSERT_EQ(flags.size(), 1u);
  KcDbObjectPointer<KvCompareFlagEntity> flag(flags.front(), KcDb::kForRead);
  EXPECT_NEAR(flag->scale().sx, 10 * Tarvo::ViewLongToDocCoord(first, 1), 1e-9);
}

TEST_F(KvCompareTest, RefusedCallsLeaveNoResults) {
  COcxDlg* first = ViewControl();
  COcxDlg* second = ViewControl();
  const KcDbObjectId line = cmdtest::AddLine(Db(first), KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0));
  Kv::Regen(Doc(first)->KcApDoc());
  KvCompare compare;
  ASSERT_TRUE(compare.Do(first, second, nullptr, nullptr, nullptr));
  ASSERT_EQ(compare.GetCurveIdsOfTheDifferent().size(), 1u);

  KvCompare copy(compare);
  KvCompare assigned;
  assigned = compare;
  EXPECT_FALSE(compare.Do(first, first, nullptr, nullptr, nullptr));
  EXPECT_TRUE(compare.GetCurveIdsOfTheDifferent().empty());
  EXPECT_FALSE(compare.Do(first, nullptr, nullptr, nullptr, nullptr));
  EXPECT_TRUE(compare.GetCurveIdsOfTheDifferent().empty());
  EXPECT_TRUE(compare.GetPos(line).isEqualTo(KcGePoint3d::kOrigin));
  EXPECT_FALSE(compare.IsErase(line));
  compare.DrawFlag(0, true);  // no first control any more: nothing
  EXPECT_TRUE(Flags(Db(first)).empty());
  // The copies keep their own results.
  EXPECT_EQ(copy.GetCurveIdsOfTheDifferent().size(), 1u);
  EXPECT_TRUE(assigned.IsErase(line));

  // A window that holds nothing selects nothing: true, no results.
  KcArray<KcGePoint3d> area;
  area.append(KcGePoint3d(500, 500, 0));
  area.append(KcGePoint3d(600, 600, 0));
  EXPECT_TRUE(compare.Do(first, second, &area, nullptr, nullptr));
  EXPECT_TRUE(compare.GetCurveIdsOfTheDifferent().empty());
  // A window over the line finds it; so does a polygon.
  area[0] = KcGePoint3d(-1, -1, 0);
  area[1] = KcGePoint3d(5, 1, 0);
  EXPECT_TRUE(compare.Do(first, second, &area, nullptr, nullptr));
  EXPECT_EQ(compare.GetCurveIdsOfTheDifferent().size(), 1u);
  area.append(KcGePoint3d(-1, 1, 0));
  EXPECT_TRUE(compare.Do(first, second, &area, nullptr, nullptr));
  EXPECT_EQ(compare.GetCurveIdsOfTheDifferent().size(), 1u);

  // The flags of a comparison whose first control has gone are not drawn (the sanitizers watch).
  COcxDlg* gone = Tarvo52::Data().m_instances->Alloc();
  auto goneDoc = std::make_unique<COcxDoc>(gone);
  gone->SetDocument(goneDoc.get());
  cmdtest::AddLine(goneDoc->DataBase(), KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0));
  KvCompare stale;
  ASSERT_TRUE(stale.Do(gone, second, nullptr, nullptr, nullptr));
  gone->SetDocument(nullptr);
  goneDoc.reset();
  ASSERT_TRUE(Tarvo52::Data().m_instances->Free(gone));
  Kv::SetActiveDoc(Doc(second));
  stale.DrawFlag(0, true);
  EXPECT_EQ(Kv::ActiveDoc(), Doc(second));
}

TEST_F(KvCompareTest, ATransformMapsTheFirstDrawingOntoTheSecond) {
  COcxDlg* first = ViewControl();
  COcxDlg* second = ViewControl();
  cmdtest::AddLine(Db(first), KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0));
  cmdtest::AddCircle(Db(first), KcGePoint3d(30, 0, 0), 4);
  Kv::Regen(Doc(first)->KcApDoc());
  // The second drawing: the same two entities 100 units up, under other handles.
  cmdtest::AddLine(Db(second), KcGePoint3d(0, 100, 0), KcGePoint3d(10, 100, 0));
  cmdtest::AddCircle(Db(second), KcGePoint3d(30, 100, 0), 4);
  Kv::Regen(Doc(second)->KcApDoc());
  KvCompare compare;
  KcGeMatrix3d up = KcGeMatrix3d::translation(KcGeVector3d(0, 100, 0));
  ASSERT_TRUE(compare.Do(first, second, nullptr, nullptr, &up));
  EXPECT_TRUE(compare.GetCurveIdsOfTheDifferent().empty());
  ASSERT_TRUE(compare.Do(first, second, nullptr, nullptr, nullptr));
  EXPECT_EQ(compare.GetCurveIdsOfTheDifferent().size(), 2u) << "without it nothing lies where it should";
}

TEST_F(KvCompareTest, EscapesAndGeneratedBlockNames) {
  const struct {
    const XCHAR* text;
    const XCHAR* decoded;
  } escapes[] = {
      {u"A\\U+4E2DB", u"A\u4E2DB"}, {u"\\u+00410", u"A0"},      {u"\\U+4E2", u"\\U+4E2"},  // ends past the text: copied
      {u"\\U+ZZ41", u"A"},  // a pair that does not read counts 0
      {u"\\X+4E2D", u"\\X+4E2D"},   {u"\\U-4E2D", u"\\U-4E2D"},
  };
  for (const auto& row : escapes) {
    EXPECT_EQ(KvCompareRules::DecodeEscapes(row.text), CString(row.decoded)) << CString(row.text).ToUtf8().GetString();
  }
  const struct {
    const XCHAR* name;
    bool generated;
  } names[] = {{u"", true},     {u"*U5", true},   {u"*", false}, {u"a$C123", true},
               {u"$dim", true}, {u"DOOR", false}, {u"A", false}, {u"XA$", false}};
  for (const auto& row : names) {
    EXPECT_EQ(KvCompareRules::IsGeneratedBlockName(row.name), row.generated) << CString(row.name).ToUtf8().GetString();
  }
}

#if !defined(_WIN32)
//! Runs the ezdxf script; its standard output.
std::string RunScript(const std::string& arguments) {
  const std::string command =
      "/usr/bin/python3 '" + std::string(KV_COMPARE_TEST_DATA) + "/compare_pair.py' " + arguments;
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
      output.append(buffer, n);
    }
    if (pclose(pipe) != 0) {
      output = "failed";
    }
  }
  return output;
}

TEST_F(KvCompareTest, ASampleDrawingAgainstAnEditedCopyAsEzdxfJudgesIt) {
  const std::filesystem::path sample = std::filesystem::path(KV_SHARED_TEST_DATA) / "dwg" / "example_2000.dxf";
  if (!BridgeLoaded() || !std::filesystem::exists(sample)) {
    GTEST_SKIP() << "no DWG bridge or no shared sample drawings";
  }
  kvtest::ScratchFolder scratch{Kv::GetTempPathW() + u"kvcompare-sample"};
  const std::string base = kvtest::FsPath(scratch.file(u"base.dxf")).string();
  const std::string edited = kvtest::FsPath(scratch.file(u"edited.dxf")).string();
  ASSERT_NE(RunScript("edit '" + sample.string() + "' '" + base + "' '" + edited + "'"), "failed");
  std::istringstream judged(RunScript("diff '" + base + "' '" + edited + "'"));
  const std::map<std::string, int> expected = ReadKinds(judged);
  ASSERT_GT(expected.size(), 10u) << "the edit touches the sample";

  COcxDlg* first = Read(kvtest::FromFsPath(base));
  COcxDlg* second = Read(kvtest::FromFsPath(edited));
  KvCompare compare;
  ASSERT_TRUE(compare.Do(first, second, nullptr, nullptr, nullptr));
  EXPECT_EQ(Found(compare), expected);
}

#  if defined(KIT_DWG_VALIDATOR)
// The marker drawings as an independent reader sees them: LibreDWG reads each one and finds what the
// kit finds, entity by entity.
TEST(KvCompareFlagDrawingsTest, LibreDwgReadsTheMarkerDrawings) {
  std::string output;
  const std::string command = std::string("node '") + KIT_DWG_VALIDATOR + "' --written '" + KIT_DUMP_PROGRAM + "' '" +
                              KV_COMPARE_FLAG_FOLDER + "' 2>&1";
  const int status = kvtest::RunCommand(command, output);
  EXPECT_EQ(status, 0) << output;
  for (const char* name : {"ErrorFlag.dwg", "ErrorFlagAdd.dwg", "ErrorFlagErase.dwg"}) {
    EXPECT_NE(output.find(name), std::string::npos) << output;
  }
}
#  endif
#endif

}  // namespace
