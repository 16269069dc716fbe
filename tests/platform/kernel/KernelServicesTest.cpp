// Services of the kernel: temporary names, the scratch block, the animation state and the log.
#include "kernel/core/KvAnimationStatus.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/core/KvTempMemoryBuffer.h"
#include "kernel/testkit/KvTestKernel.h"

#include "afx/core/afxfile.h"

#include "tests/support/KvTestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using KernelServices = KvTestKernel;

// These tests drive process-wide kernel services through the fixture and check how each call
// depends on the ones before it. A temporary name is only a free candidate until a file takes it,
// the scratch block must be released before it is granted again, animation needs two separate
// switches, and the log needs a path and then enabling.
TEST_F(KernelServices, TemporaryNamesAreFreshAndNotCreated) {
  const CString a = KvT::GetTmpFileName();
  const CString b = KvT::GetTmpFileNameEx(u"KvImageMark");
  EXPECT_NE(a, b);
  EXPECT_EQ(a.Right(4), CString(u".tmp"));
  // Find returns -1 when the text is absent, so this asks for the given prefix right after a
  // folder separator.
  EXPECT_GE(b.Find(u"\\KvImageMark"), 0);
  EXPECT_FALSE(afx::waccess(a, 0));

  // A name taken by a file is skipped: create the next candidate's file and ask again.
  FILE* f = afx::wfopen(b, "wb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  const CString c = KvT::GetTmpFileNameEx(u"KvImageMark");
  EXPECT_NE(c, b);
  EXPECT_FALSE(afx::waccess(c, 0));
  afx::wremove(b);
}

TEST_F(KernelServices, ScratchBlockHasOneUserAtATime) {
  KvTempMemoryBuffer* buffer = Kv::GetTempMemoryBuffer();
  EXPECT_EQ(buffer, Kv::GetTempMemoryBuffer());
  auto* block = static_cast<unsigned char*>(buffer->GetUseRight(0x8000));
  ASSERT_NE(block, nullptr);
  block[0x7FFF] = 1;  // the whole size is writable (ASan checks)
  // The second request is refused because the block is held, even though 16 bytes would fit in it.
  // Callers must handle null.
  EXPECT_EQ(buffer->GetUseRight(16), nullptr);
  buffer->FreeUseRight();
  // After release the next user may ask for more than the block held before, here 64 KB after 32
  // KB.
  auto* bigger = static_cast<unsigned char*>(buffer->GetUseRight(0x10000));
  ASSERT_NE(bigger, nullptr);
  bigger[0xFFFF] = 1;
  buffer->FreeUseRight();
  EXPECT_FALSE(buffer->IsInUse());
}

TEST_F(KernelServices, AnimationRunsOnlyWhenSupportedAndNotSuspended) {
  KvAnimationStatus* status = KvAnimationStatus::Instance();
  EXPECT_FALSE(status->IsSupportAnimation());
  EXPECT_FALSE(status->IsAnimation());
  status->SetAnimationDraw(true);
  EXPECT_FALSE(status->IsAnimation());  // not supported
  status->IintAnimation();
  EXPECT_TRUE(status->IsAnimation());
  // Switching drawing off leaves support in place, so only one of the two conditions for
  // IsAnimation fails.
  status->SetAnimationDraw(false);
  EXPECT_TRUE(status->IsSupportAnimation());
  EXPECT_FALSE(status->IsAnimation());
}

TEST_F(KernelServices, LogWritesOnlyWhileEnabled) {
  const kvtest::ScratchFolder scratch(KvT::GetTmpFileNameEx(u"KvLogTest"));
  const CString& folder = scratch.path();
  const std::string folder8(folder.ToUtf8().GetString());
  Kv::SetLogPathNew(folder8, "unit");
  Kv::WriteLogNew("not written");
  const CString file = Kv::GetLogFileNew();
  // Setting the path and writing while disabled must not even create the file.
  EXPECT_FALSE(afx::waccess(file, 0));

  Kv::EnableLogNew(true);
  EXPECT_TRUE(Kv::isEnableLogNew());
  Kv::WriteLogNew("first line");
  Kv::WriteLogNew("second line");
  FILE* f = afx::wfopen(file, "rb");
  ASSERT_NE(f, nullptr);
  char text[512] = {};
  // One byte less than the array is read; the string is then built from the count, not from a
  // terminator.
  const std::size_t n = std::fread(text, 1, sizeof text - 1, f);
  std::fclose(f);
  const std::string content(text, n);
  EXPECT_EQ(content[0], '[');
  // The file was opened in binary mode, so this also requires a bare line feed after the text,
  // with no carriage return.
  EXPECT_NE(content.find("] first line\n"), std::string::npos);
  EXPECT_NE(content.find("] second line\n"), std::string::npos);
  afx::wremove(file);
}
