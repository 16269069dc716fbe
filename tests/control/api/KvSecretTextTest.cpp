// A typed password is overwritten before its text is given up: the whole buffer the text owned, not
// only the characters it still counted.
#include "control/api/KvSecretText.h"

#include <gtest/gtest.h>

namespace {

TEST(KvSecretText, TheWholeBufferIsZeroedAndTheTextEmpty) {
  CString secret = u"correct horse battery staple";
  secret.Truncate(7);  // the tail is still in the buffer
  const int capacity = secret.GetAllocLength();
  ASSERT_GE(capacity, 28);
  const XCHAR* buffer = secret.GetString();
  ASSERT_EQ(buffer[8], u'h') << "the fixture keeps the tail in the buffer";
  KvWipeText(secret);
  EXPECT_TRUE(secret.IsEmpty());
  ASSERT_EQ(secret.GetString(), buffer) << "the buffer stays the text's, so it can be read here";
  for (int i = 0; i <= capacity; ++i) {
    EXPECT_EQ(buffer[i], 0) << i;
  }
  CString empty;
  KvWipeText(empty);
  EXPECT_TRUE(empty.IsEmpty());
}

}  // namespace
