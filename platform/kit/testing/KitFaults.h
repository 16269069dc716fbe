// KitFaults: makes chosen kit operations fail in tests. A refusal names a fault point's tag, optionally
// a predicate on the call's value, the code to throw and how many calls to refuse; every refused call is
// logged in order. Process-wide: a test fixture resets it (KitFaultsScope).
#pragma once

#include "kit/OdFaultPoint.h"

#include <functional>
#include <string>
#include <vector>

class KitFaults {
 public:
  using Predicate = std::function<bool(const OdFaultValue&)>;
  static constexpr int kAlways = -1;

  struct Call {
    std::string tag;
    OdFaultValue value;
    OdResult code;
  };

  //! The next `times` calls of `tag` whose value satisfies `predicate` (any when empty) throw `code`.
  static void refuse(const std::string& tag, Predicate predicate = {}, OdResult code = eOutOfRange,
                     int times = kAlways);
  //! Only the n-th call (1 = the next) of `tag` from now on throws `code`.
  static void refuseNth(const std::string& tag, int n, OdResult code = eOutOfRange);
  //! The refused calls in order.
  static std::vector<Call> log();
  //! How many calls passed the point `tag` since the last reset (refused ones included).
  static int calls(const std::string& tag);
  //! Drops every refusal, the log and the counts; the hook stays installed.
  static void reset();
};

//! Installs the injector for one test and clears it again at the end.
class KitFaultsScope {
 public:
  KitFaultsScope();
  ~KitFaultsScope();
  KitFaultsScope(const KitFaultsScope&) = delete;
  KitFaultsScope& operator=(const KitFaultsScope&) = delete;
};
