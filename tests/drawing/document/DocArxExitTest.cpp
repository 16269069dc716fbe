// A document kept in a static until the process ends: the exit's destructors tear it down after every
// registry of the libraries that its destructor reaches (documents, services, system events, classes),
// which must still be whole then.
#include "drawing/database/KcDbDatabase.h"
#include "drawing/document/KvBulidSpaceDataOpt.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kernel/core/KvDisplay.h"

#include "../EntityTestKit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Constructed before main, so destroyed after every function-local static made while the test runs.
std::unique_ptr<KvDocArx> g_keptDocument;

//! Makes a document with a regenerated drawing, keeps it in the static and ends the process.
[[noreturn]] void keepDocumentUntilExit() {
  ArxBuiltInClasses::registerAll();
  g_keptDocument = std::make_unique<KvDocArx>();
  KcDbDatabase* db = g_keptDocument->DataBase();
  if (!g_keptDocument->CreateLayoutDisplay()) {
    std::fputs("no display\n", stderr);
    std::_Exit(2);
  }
  for (int i = 0; i < 20; ++i) {
    kvtest::appendEntity(db->modelSpace(), new KcDbLine(KcGePoint3d(i, 0, 0), KcGePoint3d(i, 5, 0)));
    kvtest::appendEntity(db->modelSpace(), new KcDbCircle(KcGePoint3d(i, 9, 0), KcGeVector3d(0, 0, 1), 0.5));
  }
  if (!KvBulidSpaceDataOpt::Do(g_keptDocument->DisplayHandle(), db->modelSpace(), nullptr, false, false, -1.0, false) ||
      KvDisplay::GetFiledCount(g_keptDocument->DisplayHandle()) != 40) {
    std::fputs("no regeneration\n", stderr);
    std::_Exit(3);
  }
  std::exit(0);
}

}  // namespace

TEST(DocArxExitDeathTest, ADocumentKeptUntilExitIsDestroyedCleanly) {
  // A fresh process, so that every registry is made after the kept document's static.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(keepDocumentUntilExit(), ::testing::ExitedWithCode(0), "");
}
