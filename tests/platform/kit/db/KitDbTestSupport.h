// Test support of the kit's database tests: each test runs inside its own odrxInitialize (the database
// module registers its classes there) with a fresh English database.
#pragma once

#include "kit/OdDbDatabase.h"
#include "kit/OdError.h"
#include "kit/OdRxInit.h"
#include "kit/OdString.h"

#include <gtest/gtest.h>

#include <ostream>

class KitDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    odrxInitialize(nullptr);
    db = OdDbDatabase::create();
  }
  void TearDown() override {
    db.release();
    odrxUninitialize();
  }

  OdDbDatabasePtr db;
};

inline void PrintTo(const OdString& text, std::ostream* out) { *out << '"' << text.toUtf8().c_str() << '"'; }

//! The code of the OdError `call` throws; eOk when it throws nothing.
template <class F>
OdResult odErrorOf(F&& call) {
  try {
    call();
  } catch (const OdError& error) {
    return error.code();
  }
  return eOk;
}

#include <functional>
#include <string>
