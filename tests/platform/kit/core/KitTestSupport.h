// Test support of the kit's runtime tests: a fixture that runs each test inside its own
// odrxInitialize/odrxUninitialize (no test sees classes or modules another one left behind), and
// readable gtest output for kit strings.
#pragma once

#include "kit/OdRxInit.h"
#include "kit/OdString.h"

#include <gtest/gtest.h>

#include <ostream>

class KitRuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override { odrxInitialize(nullptr); }
  void TearDown() override { odrxUninitialize(); }
};

inline void PrintTo(const OdString& text, std::ostream* out) { *out << '"' << text.toUtf8().c_str() << '"'; }
