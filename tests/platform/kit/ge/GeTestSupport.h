// Test support of the kit's geometry tests: readable gtest output for points, vectors and matrices,
// and a fixture that records the geometry error callback.
#pragma once

#include "kit/OdError.h"
#include "kit/OdGeContext.h"
#include "kit/OdGeMatrix2d.h"
#include "kit/OdGeMatrix3d.h"
#include "kit/OdGePoint3d.h"
#include "kit/OdGeVector3d.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

inline void PrintTo(const OdGeVector3d& v, std::ostream* out) {
  *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const OdGePoint3d& p, std::ostream* out) {
  *out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}
inline void PrintTo(const OdGeVector2d& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const OdGePoint2d& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const OdGeMatrix3d& m, std::ostream* out) {
  for (const auto& row : m.entry) {
    *out << "[" << row[0] << " " << row[1] << " " << row[2] << " " << row[3] << "]";
  }
}
inline void PrintTo(const OdGeMatrix2d& m, std::ostream* out) {
  for (const auto& row : m.entry) {
    *out << "[" << row[0] << " " << row[1] << " " << row[2] << "]";
  }
}

//! Installs a recording gErrorFunc for the test and removes it afterwards.
class GeErrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reported().clear();
    OdGeContext::gErrorFunc = [](OdResult code) { reported().push_back(code); };
  }
  void TearDown() override { OdGeContext::gErrorFunc = nullptr; }
  static std::vector<OdResult>& reported() {
    static std::vector<OdResult> codes;
    return codes;
  }
};

//! Runs `call`, which must fail as a geometry error: the callback first, then OdError with the same code.
template <class Call>
void expectGeFailure(OdResult code, Call call, std::vector<OdResult>& reported) {
  reported.clear();
  try {
    call();
    ADD_FAILURE() << "must throw";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), code);
  }
  EXPECT_EQ(reported, std::vector<OdResult>{code});
}
