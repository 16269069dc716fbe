// The pairs of exports under way.
#include "dwgbridge/export/KvExportSource.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<const OdDbDatabase*, KcDbDatabase*>>& pairs() {
  static std::vector<std::pair<const OdDbDatabase*, KcDbDatabase*>> live;
  return live;
}

}  // namespace

KvExportSource::KvExportSource(const OdDbDatabase* kit, KcDbDatabase* program) : m_kit(kit) {
  pairs().emplace_back(kit, program);
}

KvExportSource::~KvExportSource() {
  auto& live = pairs();
  // The newest pair of this kit database goes (scopes end in reverse order).
  for (auto it = live.rbegin(); it != live.rend(); ++it) {
    if (it->first == m_kit) {
      live.erase(std::next(it).base());
      return;
    }
  }
}

KcDbDatabase* KvExportSource::ProgramOf(const OdDbDatabase* kit) {
  const auto& live = pairs();
  for (auto it = live.rbegin(); it != live.rend(); ++it) {
    if (it->first == kit && kit != nullptr) {
      return it->second;
    }
  }
  return nullptr;
}
