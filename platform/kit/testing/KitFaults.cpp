// KitFaults: the definitions of what KitFaults.h declares (described there).
#include "KitFaults.h"

#include <map>
#include <mutex>

namespace {

// Decides for each kit call that passes a fault point whether it is refused. Tests add rules to a
// shared state, and the hook counts the call, tries the rules in the order they were added and
// stops at the first that applies, logging it and returning its code. One mutex guards rules, log
// and counts.
struct Rule {
  std::string tag;
  KitFaults::Predicate predicate;
  OdResult code;
  int remaining;  // kAlways for no limit
  int nth;        // > 0: refuse only the call that brings the count to this number
  int seen = 0;
};

struct State {
  std::mutex mutex;
  std::vector<Rule> rules;
  std::vector<KitFaults::Call> log;
  std::map<std::string, int> counts;
};

State& state() {
  static State s;
  return s;
}

// Predicates run while the mutex is held, so a predicate must not call back into KitFaults.
OdResult hook(const char* tag, const OdFaultValue& value, void*) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  const std::string name(tag);
  ++s.counts[name];
  for (Rule& rule : s.rules) {
    if (rule.tag != name) {
      continue;
    }
    if (rule.nth > 0) {
      // With nth 3 the first two calls are passed over, the third is refused, and later ones no
      // longer match.
      if (++rule.seen != rule.nth) {
        continue;
      }
    } else {
      if (rule.remaining == 0 || (rule.predicate && !rule.predicate(value))) {
        continue;
      }
      // kAlways is negative and is never counted down; a limit of 2 goes to 1, then 0, and is
      // spent.
      if (rule.remaining > 0) {
        --rule.remaining;
      }
    }
    s.log.push_back({name, value, rule.code});
    return rule.code;
  }
  return eOk;
}

}  // namespace

void KitFaults::refuse(const std::string& tag, Predicate predicate, OdResult code, int times) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.rules.push_back({tag, std::move(predicate), code, times, 0});
  odSetFaultHook(&hook, nullptr);
}

void KitFaults::refuseNth(const std::string& tag, int n, OdResult code) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.rules.push_back({tag, {}, code, kAlways, n < 1 ? 1 : n});
  odSetFaultHook(&hook, nullptr);
}

std::vector<KitFaults::Call> KitFaults::log() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.log;
}

int KitFaults::calls(const std::string& tag) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  const auto found = s.counts.find(tag);
  return found == s.counts.end() ? 0 : found->second;
}

void KitFaults::reset() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.rules.clear();
  s.log.clear();
  s.counts.clear();
}

KitFaultsScope::KitFaultsScope() {
  KitFaults::reset();
  odSetFaultHook(&hook, nullptr);
}

KitFaultsScope::~KitFaultsScope() {
  odSetFaultHook(nullptr, nullptr);
  KitFaults::reset();
}
