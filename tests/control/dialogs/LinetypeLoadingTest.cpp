// The linetype dialogs' rules on a started control's drawing: the preview scale (checked against the
// formula worked out independently), the boxes' order of names, the selection dialog's rows, the
// load procedure (add, Yes replaces keeping the id, No leaves all alone, a bad definition adds
// nothing), reloading a whole file, and the shipped kv.lin read through the file reader.
#include "control/dialogs/KvLinetypeLoading.h"
#include "control/window/KvLinetypePreview.h"
#include "tests/control/commands/StartedControlTestKit.h"

#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbSymbolTableIterator.h"
#include "drawing/database/KvLinetypeFile.h"

#include "base/KvProcessFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Tests the linetype rules on a live drawing database. Each test puts records in with AddLinetype
// or through the loader itself, calls the functions under test, then reads the outcome back with
// Dashes, Count and KvLinetypeByName. The two Narrow overloads turn texts into UTF-8 strings, so
// that gtest can compare and print them. Records are opened through smart pointers in short
// scopes, because a record held open for writing must be closed before the code under test reads
// it again.
std::string Narrow(const CString& text) { return text.ToUtf8().GetString(); }

// Keeps order and duplicates, so comparing two results also checks the sequence of the names.
std::vector<std::string> Narrow(const std::vector<CString>& texts) {
  std::vector<std::string> out;
  for (const CString& text : texts) {
    out.push_back(Narrow(text));
  }
  return out;
}

class LinetypeLoadingTest : public cmdtest::CommandsFixture {
 protected:
  // Returns the id of the new record, which stays valid for later lookups after the record is
  // closed. The raw pointer goes to addTableRecord and is not deleted here.
  KcDbObjectId AddLinetype(PCXSTR name, const std::vector<double>& dashes, PCXSTR description = u"") {
    auto* record = new KcDbLinetypeTableRecord();
    record->setName(name);
    // The count comes first, since the lengths are then written by index.
    record->setNumDashes(static_cast<int>(dashes.size()));
    for (std::size_t i = 0; i < dashes.size(); ++i) {
      record->setDashLengthAt(static_cast<int>(i), dashes[i]);
    }
    // Last: new dashes give a record the description of a custom linetype.
    record->setComments(description);
    return kvtest::addTableRecord<KcDbLinetypeTable>(*Db(), record);
  }
  // Gives the signed lengths in pattern order. A record that does not open gives an empty list, so
  // a comparison with expected dashes fails instead of crashing.
  std::vector<double> Dashes(const KcDbObjectId& id) {
    std::vector<double> out;
    KcDbObjectPointer<KcDbLinetypeTableRecord> record(id, KcDb::kForRead);
    // The open status is tested before numDashes, which would otherwise go through a pointer
    // without a record.
    for (int i = 0; record.openStatus() == Kcad::eOk && i < record->numDashes(); ++i) {
      out.push_back(record->dashLengthAt(i));
    }
    return out;
  }
  // A table that does not open counts as -1. A comparison with `before + 1` then still fails,
  // since 0 is expected and -1 is returned.
  int Count() {
    KcDbSymbolTablePointer<KcDbLinetypeTable> table(Db(), KcDb::kForRead);
    return table.openStatus() == Kcad::eOk ? table->getSize() : -1;
  }
};

TEST_F(LinetypeLoadingTest, OneRepetitionOfALongPatternSpansThePreview) {
  // Both branches and their border: 260 at LTSCALE 2 gives 130 / (2 * 260) = 0.25, while 30 at
  // LTSCALE 4 gives 1 / 4 = 0.25. A sum of 64 equals the width and counts as not longer. A sum of
  // 0 takes the second branch, so nothing is divided by it.
  const struct {
    double sum, ltscale, width;
  } cases[] = {{260, 1, 130}, {260, 2, 130}, {260, 0.5, 130}, {100, 1, 64}, {64, 1, 64},
               {30, 1, 64},   {30, 4, 64},   {0, 1, 64},      {1000, 3, 64}};
  for (const auto& c : cases) {
    // Worked out apart from the code: a pattern longer than the preview is shrunk so that its
    // length times the scale times LTSCALE is the preview width; a shorter one is drawn at 1 / LTSCALE.
    const double expected = c.sum > c.width ? c.width / (c.ltscale * c.sum) : 1 / c.ltscale;
    EXPECT_DOUBLE_EQ(KvLinetypePreviewScale(c.sum, c.ltscale, c.width), expected)
        << c.sum << " " << c.ltscale << " " << c.width;
  }
  // A plain number beside the formula: 130 / 260, so one repetition fills the preview exactly.
  EXPECT_DOUBLE_EQ(KvLinetypePreviewScale(260, 1, 130), 0.5);
  // The sum takes lengths without their sign: 100 + 60 + 0 + 100 = 260.
  const KcDbObjectId id = AddLinetype(u"LONG", {100, -60, 0, -100});
  KcDbObjectPointer<KcDbLinetypeTableRecord> record(id, KcDb::kForRead);
  EXPECT_NEAR(KvLinetypeDashSum(*record.object()), 260, 1e-9) << "a dot counts as (nearly) nothing";
}

TEST_F(LinetypeLoadingTest, BoxesListByLayerByBlockAndContinuousFirst) {
  // Added against the alphabet. The expected order of these two is read from the iterator below,
  // so the test assumes neither sorting nor order of insertion.
  AddLinetype(u"Zigzag", {1, -1});
  AddLinetype(u"Axis", {2, -1});
  // The table's own order, as its iterator gives it, for the rest.
  const auto tableOrder = [&] {
    std::vector<std::string> names;
    KcDbSymbolTablePointer<KcDbLinetypeTable> table(Db(), KcDb::kForRead);
    KcDbSymbolTableIterator* it = nullptr;
    // newIterator allocates the iterator and leaves it to the caller, hence the delete after the
    // loop.
    EXPECT_EQ(table->newIterator(it), Kcad::eOk);
    for (; it != nullptr && !it->done(); it->step()) {
      KcDbSymbolTableRecord* record = nullptr;
      if (it->getRecord(record) == Kcad::eOk) {
        CString name;
        // The name is copied out before close, after which the record must not be touched.
        record->getNameEx(name);
        record->close();
        // These three are left out here because `expected` starts with them; otherwise they would
        // be listed twice.
        if (name.CompareNoCase(u"ByLayer") != 0 && name.CompareNoCase(u"ByBlock") != 0 &&
            name.CompareNoCase(u"Continuous") != 0) {
          names.push_back(Narrow(name));
        }
      }
    }
    delete it;
    return names;
  };
  std::vector<std::string> expected{"ByLayer", "ByBlock", "Continuous"};
  for (const std::string& name : tableOrder()) {
    expected.push_back(name);
  }
  EXPECT_EQ(Narrow(KvLinetypeBoxNames(Db())), expected);
  // Without ByBlock the others keep their order.
  {
    // The block closes the record before the names are read again.
    KcDbSymbolTableRecordPointer<KcDbLinetypeTableRecord> byBlock(u"ByBlock", Db(), KcDb::kForWrite);
    ASSERT_EQ(byBlock.openStatus(), Kcad::eOk);
    ASSERT_EQ(byBlock->erase(true), Kcad::eOk);
  }
  // Index 1 is ByBlock, the record just erased.
  expected.erase(expected.begin() + 1);
  EXPECT_EQ(Narrow(KvLinetypeBoxNames(Db())), expected);
  EXPECT_FALSE(KvLinetypeByName(Db(), u"Axis").isNull());
  EXPECT_TRUE(KvLinetypeByName(Db(), u"Ax").isNull()) << "by the whole name only";
}

TEST_F(LinetypeLoadingTest, TheSelectionRowsPutSolidLineFirstAndSelectByNameOrDescription) {
  AddLinetype(u"TV_DASH", {1, -0.5}, u"Dashed __ __");
  AddLinetype(u"TV_DOTS", {0, -0.25}, u"Dots . . .");
  // Gives -1 for a missing row, the same value `selected` has when nothing is chosen, so the two
  // can be compared directly.
  const auto rowOf = [](const KvLinetypeSelectRows& rows, const char* name) {
    for (std::size_t i = 0; i < rows.rows.size(); ++i) {
      if (Narrow(rows.rows[i].name) == name) {
        return static_cast<int>(i);
      }
    }
    return -1;
  };
  // A null `row` means that no row is to be selected. "tv_dots" shows that names match without
  // regard to case, and "Dots . . ." that a description is accepted in place of a name.
  struct Case {
    PCXSTR initial;
    const char* row;
  } const cases[] = {{u"TV_DASH", "TV_DASH"},       {u"tv_dots", "TV_DOTS"}, {u"Dots . . .", "TV_DOTS"},
                     {u"continuous", "Continuous"}, {u"Other", nullptr},     {u"", nullptr}};
  for (const Case& c : cases) {
    const KvLinetypeSelectRows rows = KvLinetypeLoading::SelectRows(Db(), c.initial);
    EXPECT_EQ(Narrow(rows.rows[0].name), "Continuous");
    EXPECT_EQ(Narrow(rows.rows[0].description), "Solid line");
    EXPECT_EQ(rowOf(rows, "ByLayer"), -1);
    EXPECT_EQ(rowOf(rows, "ByBlock"), -1);
    // Above 0 says two things: the row exists (it is not -1) and it comes after Continuous.
    EXPECT_GT(rowOf(rows, "TV_DASH"), 0);
    EXPECT_EQ(rows.selected, c.row ? rowOf(rows, c.row) : -1) << Narrow(c.initial);
  }
  {
    KcDbSymbolTableRecordPointer<KcDbLinetypeTableRecord> continuous(u"Continuous", Db(), KcDb::kForWrite);
    ASSERT_EQ(continuous->erase(true), Kcad::eOk);
  }
  const KvLinetypeSelectRows without = KvLinetypeLoading::SelectRows(Db(), u"TV_DOTS");
  EXPECT_EQ(rowOf(without, "Continuous"), -1) << "no Solid line row without Continuous";
  EXPECT_NE(Narrow(without.rows[0].description), "Solid line");
  EXPECT_EQ(without.selected, rowOf(without, "TV_DOTS"));
}

TEST_F(LinetypeLoadingTest, LoadingAddsReplacesKeepingTheIdOrLeavesAllAlone) {
  const int before = Count();
  int asked = 0;
  // The comma operator counts the question first and then gives the answer, so `asked` shows how
  // often the loader asked.
  const auto no = [&](const CString&) { return ++asked, false; };
  const auto yes = [&](const CString&) { return ++asked, true; };
  KvLinetypeLoadResult added = KvLinetypeLoading::LoadEntry(Db(), u"TVDASH", u"Dashed", u".5,-.25", no);
  ASSERT_EQ(added.status, KvLinetypeLoadStatus::kAdded);
  // The callback would have said No, yet the entry is added: a new name raises no question.
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(Count(), before + 1);
  EXPECT_EQ(Dashes(added.id), (std::vector<double>{.5, -.25}));

  // The lower-case name still finds TVDASH, so this is a clash and the question is asked.
  const KvLinetypeLoadResult kept = KvLinetypeLoading::LoadEntry(Db(), u"tvdash", u"Other", u"2,-1", no);
  EXPECT_EQ(kept.status, KvLinetypeLoadStatus::kKept);
  EXPECT_TRUE(kept.id.isNull());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Dashes(added.id), (std::vector<double>{.5, -.25})) << "No leaves the linetype alone";

  const KvLinetypeLoadResult replaced = KvLinetypeLoading::LoadEntry(Db(), u"TVDASH", u"Long", u"2,-1,0,-1", yes);
  EXPECT_EQ(replaced.status, KvLinetypeLoadStatus::kReplaced);
  EXPECT_EQ(replaced.id, added.id) << "the record keeps its id";
  const std::vector<double> dashes = Dashes(added.id);
  // An assertion rather than an expectation, because the lines below index into the list.
  ASSERT_EQ(dashes.size(), 4u);
  EXPECT_EQ(dashes[0], 2);
  // Compared with a tolerance, since a dot need not be stored as an exact zero.
  EXPECT_NEAR(dashes[2], 0, 1e-9) << "a dot";
  {
    KcDbObjectPointer<KcDbLinetypeTableRecord> record(added.id, KcDb::kForRead);
    CString description;
    record->commentsEx(description);
    EXPECT_EQ(Narrow(description), "Long");
  }
  // The bracket is left open, which makes the definition invalid. The callback says Yes, so the
  // refusal cannot come from the answer.
  const KvLinetypeLoadResult bad = KvLinetypeLoading::LoadEntry(Db(), u"BAD", u"Bad", u"[\"X\",NOSTYLE", yes);
  EXPECT_EQ(bad.status, KvLinetypeLoadStatus::kBadDefinition);
  EXPECT_EQ(Count(), before + 1) << "a bad definition adds nothing";
  EXPECT_EQ(Narrow(KvLinetypeLoading::BadDefinitionText()), "文件中的线型数据不正确，加载失败");
  EXPECT_EQ(Narrow(KvLinetypeLoading::ReplaceQuestion(u"TVDASH")), "线型 TVDASH 已经加载,是否需要重载?");
}

TEST_F(LinetypeLoadingTest, ReloadingAFileReplacesWithoutAskingAndReportsBadEntries) {
  // Starts with 9,-9, so the file's .5,-.25 can be told from the old pattern under the same id.
  const KcDbObjectId dashed = AddLinetype(u"TVDASH", {9, -9});
  KvLinetypeFileEntries entries;
  // The three lists run in parallel, with one index describing one entry. The broken entry sits in
  // the middle, so finding TVDOTS afterwards proves that loading goes on past an error.
  entries.names = {u"TVDASH", u"BROKEN", u"TVDOTS"};
  entries.descriptions = {u"Dashed", u"Broken", u"Dots"};
  entries.definitions = {u".5,-.25", u"[\"X\",NOSTYLE", u"0,-.25"};
  std::vector<std::string> reports;
  KvLinetypeLoading::ReloadAll(Db(), entries, [&](const CString& text) { reports.push_back(Narrow(text)); });
  EXPECT_EQ(reports, std::vector<std::string>{"文件中的线型数据不正确，加载失败"});
  EXPECT_EQ(Dashes(dashed), (std::vector<double>{.5, -.25}));
  EXPECT_FALSE(KvLinetypeByName(Db(), u"TVDOTS").isNull());
  EXPECT_TRUE(KvLinetypeByName(Db(), u"BROKEN").isNull());
}

TEST_F(LinetypeLoadingTest, TheShippedFileLoadsWholeAndAnUnreadableFileGivesNothing) {
  const CString shipped = KvLinetypeLoading::DefaultFile();
  EXPECT_EQ(Narrow(shipped), Narrow(Kv::GetDllPath() + u"\\kv.lin"));
  KvLinetypeFileEntries entries;
  ASSERT_TRUE(KvLinetypeLoading::ReadFile(shipped, entries)) << Narrow(shipped);
  ASSERT_GE(entries.names.size(), 10u);
  ASSERT_EQ(entries.names.size(), entries.definitions.size());
  EXPECT_EQ(Narrow(entries.names[0]), "DASHED");
  // Every entry of the file makes a valid record, with the dashes its definition line gives.
  std::ifstream in(kvtest::FsPath(shipped));
  std::vector<std::string> lines;
  // Reads the file a second time without the reader under test. Definition lines begin with "A,",
  // and substr(2) drops those two characters.
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] == 'A') {
      lines.push_back(line.substr(2));
    }
  }
  // The loop below uses one index for both lists, so their sizes must agree first.
  ASSERT_EQ(lines.size(), entries.definitions.size());
  for (std::size_t i = 0; i < entries.definitions.size(); ++i) {
    SCOPED_TRACE(Narrow(entries.names[i]));
    // The record is not added to the database, so the test owns and deletes it.
    std::unique_ptr<KcDbLinetypeTableRecord> record(Kv::CreateLinetypeRecord(entries.definitions[i], Db()));
    ASSERT_NE(record, nullptr);
    // Entries with a bracket are left out, because commas inside the brackets do not separate
    // dashes. For the others ".5,-.25" has one comma and so two dashes.
    if (lines[i].find('[') == std::string::npos) {
      int commas = 0;
      for (char c : lines[i]) {
        commas += c == ',';
      }
      EXPECT_EQ(record->numDashes(), commas + 1);
    }
  }
  std::vector<std::string> reports;
  KvLinetypeLoading::ReloadAll(Db(), entries, [&](const CString& text) { reports.push_back(Narrow(text)); });
  EXPECT_TRUE(reports.empty());
  for (const CString& name : entries.names) {
    EXPECT_FALSE(KvLinetypeByName(Db(), name).isNull()) << Narrow(name);
  }

  KvLinetypeFileEntries none;
  EXPECT_FALSE(KvLinetypeLoading::ReadFile(Kv::GetDllPath() + u"\\no-such.lin", none));
  EXPECT_TRUE(none.names.empty());
  EXPECT_EQ(Narrow(KvLinetypeLoading::UnreadableFileText(u"C:\\x.lin")), "加载线型文件 C:\\x.lin失败");
}

}  // namespace
