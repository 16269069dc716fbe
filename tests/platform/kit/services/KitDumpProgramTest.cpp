// The kitdump program: argument checks and the refusal of files the kit cannot read yet.
#include "kit/testing/KitDumpProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

namespace {

TEST(KitDumpProgramTest, Arguments) {
  struct Case {
    std::vector<OdString> args;
    int code;
    const char* outContains;
    const char* errContains;
  };
  const Case cases[] = {
      {{}, 2, "", "no file given"},
      {{u"a.dxf", u"b.dxf"}, 2, "", "give one file"},
      {{u"--bogus", u"a.dxf"}, 2, "", "unknown option --bogus"},
      {{u"--help"}, 0, "usage: kitdump", ""},
      {{u"--no-handles", u"/nonexistent/folder/plan.dwg"}, 1, "", "cannot read /nonexistent/folder/plan.dwg"},
  };
  for (const Case& c : cases) {
    std::string out;
    std::string err;
    EXPECT_EQ(kitDumpRun(c.args, out, err), c.code) << err;
    EXPECT_NE(out.find(c.outContains), std::string::npos) << out;
    EXPECT_NE(err.find(c.errContains), std::string::npos) << err;
    if (c.code != 0) {
      EXPECT_TRUE(out.empty());
    }
  }
}

// A DXF file is dumped; a DWG file, which the kit recognises but has no reader for yet, gives a clear
// message and a failure, never a dump.
TEST(KitDumpProgramTest, RecognisedFileWithoutReader) {
  const std::string dxf = std::string(KIT_SERVICES_TEST_DATA) + "/minimal.dxf";
  std::string out;
  std::string err;
  EXPECT_EQ(kitDumpRun({OdString::fromUtf8(dxf)}, out, err), 0) << err;
  EXPECT_NE(out.find("*Model_Space"), std::string::npos) << out;
  const std::filesystem::path dwg = std::filesystem::temp_directory_path() / "kitdump_minimal.dwg";
  std::ofstream(dwg, std::ios::binary) << "AC1015" << std::string(32, '\0');
  out.clear();
  err.clear();
  EXPECT_EQ(kitDumpRun({OdString::fromUtf8(dwg.string())}, out, err), 1);
  EXPECT_NE(err.find("not available"), std::string::npos) << err;
  EXPECT_TRUE(out.empty());
  std::filesystem::remove(dwg);
}

}  // namespace
