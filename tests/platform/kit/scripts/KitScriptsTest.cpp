// The kit's checks against the independent DXF library (python3-ezdxf), run as scripts over the dump
// program: the kit's own DXF files read by ezdxf and ezdxf's files read back (validate_dxf.py), and every
// shared sample drawing against its manifest (check_samples.py). Native builds, where the scripts run.
#include "tests/support/RunCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#if defined(KIT_DUMP_PROGRAM) && defined(KIT_DXF_VALIDATOR)
TEST(KitScriptsTest, OurDxfFilesReadInEzdxfAndItsReadInOurs) {
  std::string output;
  const int status = kvtest::RunCommand(std::string("/usr/bin/python3 '") + KIT_DXF_VALIDATOR + "' '" +
                                            KIT_DUMP_PROGRAM + "' '" + KIT_GENERATED_DIR + "'",
                                        output);
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("failures: 0"), std::string::npos) << output;
}

TEST(KitScriptsTest, EverySharedSampleMatchesItsManifest) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) {
    GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  }
  std::string output;
  const int status = kvtest::RunCommand(
      std::string("/usr/bin/python3 '") + KIT_SAMPLE_CHECK + "' '" + KIT_DUMP_PROGRAM + "' '" + root + "'", output);
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("unexplained: 0"), std::string::npos) << output;
}
#endif
