// The default contents of new English and metric databases against reviewed golden dumps. On a
// mismatch the dump is written beside the golden file as *.out for review.
#include "KitDbTestSupport.h"

#include "kit/testing/KitDump.h"

#include <fstream>
#include <sstream>

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void expectGolden(const OdDbDatabase* db, const std::string& name) {
  const std::string path = std::string(KIT_DB_TEST_DATA) + "/" + name;
  const std::string dump = kitDump(db);
  const std::string golden = readFile(path);
  if (dump != golden) {
    std::ofstream(path + ".out", std::ios::binary) << dump;
  }
  EXPECT_EQ(dump, golden) << "see " << path << ".out";
}

}  // namespace

TEST_F(KitDbTest, DefaultEnglishDatabaseMatchesGolden) { expectGolden(db, "default_english.golden.txt"); }

TEST_F(KitDbTest, DefaultMetricDatabaseMatchesGolden) {
  OdDbDatabasePtr metric = OdDbDatabase::create(nullptr, true, OdDb::kMetric);
  expectGolden(metric, "default_metric.golden.txt");
}

TEST_F(KitDbTest, DumpWithoutHandlesIgnoresHandleAssignment) {
  KitDumpOptions options;
  options.handles = false;
  OdDbDatabasePtr other = OdDbDatabase::create();
  EXPECT_EQ(kitDump(db, options), kitDump(other, options));
}
