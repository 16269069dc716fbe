// A drawing whose current text style uses a synthetic shape font written for the test: "A" a square
// of side 4 and "B" a half circle, each of advance 6, 8 units above the baseline and 2 below. At
// height 8 a text of n such characters is 6 n wide and 8 high.
#pragma once

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kernel/core/KvKernelT.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/testkit/KvShxTestFontWriter.h"

#include "afx/core/afxpath.h"

#include "tests/drawing/EntityTestKit.h"
#include "tests/support/KvTestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class TextFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }

  void SetUp() override {
    m_folder = KvT::GetTmpFileNameEx(u"KvEntText");
    std::filesystem::create_directories(fsPath(m_folder));
    Kv::ShxFilesManager()->Reset();
    Kv::SetShxFileDir(m_folder);
    ASSERT_TRUE(KvShxTestFontWriter::TwoShapeFont().Write(m_folder + u"\\two.shx"));
    KcDbObjectPointer<KcDbTextStyleTableRecord> style(m_db.textstyle(), KcDb::kForWrite);
    ASSERT_EQ(style.openStatus(), Kcad::eOk);
    ASSERT_EQ(style->setFileName(u"two"), Kcad::eOk);
  }

  void TearDown() override {
    Kv::ShxFilesManager()->Reset();
    std::error_code ignored;
    std::filesystem::remove_all(fsPath(m_folder), ignored);
  }

  static std::filesystem::path fsPath(const CString& path) { return kvtest::FsPath(path); }

  //! Appends to `owner` (model space when null) and closes the entity.
  KcDbObjectId append(KcDbEntity* entity, KcDbObjectId owner = KcDbObjectId()) {
    return kvtest::appendEntity(owner.isNull() ? m_db.modelSpace() : owner, entity);
  }

  CString m_folder;
  KcDbDatabase m_db;
};
