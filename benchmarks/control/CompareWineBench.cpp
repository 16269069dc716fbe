// The drawing comparison under Wine, a plain Windows timing program run by hand: the 200,000-entity
// drawing of ../shared/bench/gen_big_dxf.py opened in two control windows, every hundredth entity of
// the second moved by one unit (1% edited), then KvCompare::Do of the first against the second, timed
// over the repetitions given (default 1); the differences found and the median time.
//   scripts/wine-test build/<dir>/bin/KvCompareWineBench.exe [drawing.dxf] [repetitions]
#include <windows.h>

#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/graph/KvCompare.h"
#include "control/window/COcxDoc.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbEntity.h"

#include "afx/win/afxwin.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr std::int32_t kReadEverything = 0x11FFFF;

//! Moves every hundredth model-space entity one unit along x; the number moved.
int EditOnePercent(KcDbDatabase* database) {
  std::vector<KcDbObjectId> ids;
  {
    KcDbObjectPointer<KcDbBlockTableRecord> space(database->modelSpace(), KcDb::kForRead);
    KcDbBlockTableRecordIterator* it = nullptr;
    if (space.openStatus() != Kcad::eOk || space->newIterator(it) != Kcad::eOk) {
      return 0;
    }
    for (int i = 0; !it->done(); it->step(), ++i) {
      if (i % 100 == 0) {
        KcDbObjectId id;
        it->getEntityId(id);
        ids.push_back(id);
      }
    }
    delete it;
  }
  const KcGeMatrix3d move = KcGeMatrix3d::translation(KcGeVector3d(1, 0, 0));
  int moved = 0;
  for (const KcDbObjectId& id : ids) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForWrite);
    if (entity.openStatus() == Kcad::eOk && entity->transformBy(move) == Kcad::eOk) {
      ++moved;
    }
  }
  return moved;
}

}  // namespace

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : KV_COMPARE_BENCH_DXF;
  const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
  const std::wstring file(path, path + std::strlen(path));  // ASCII: a build folder on drive Z:
  Tarvo::InitTarvo(false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1);
  Tarvo::SetIsAutoZoomAll(true);  // the whole drawing in view: the comparison selects what it shows
  CWnd host;
  PCXSTR cls = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
  if (!host.CreateEx(0, cls, u"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                     CRect(0, 0, 2 * kWidth + 40, kHeight + 60), nullptr, 0)) {
    std::fprintf(stderr, "no host window\n");
    return 1;
  }
  COcxDlg* first = Tarvo::CreateTarvo(&host, CRect(0, 0, kWidth, kHeight), 0, nullptr, nullptr, 0, 0);
  COcxDlg* second = Tarvo::CreateTarvo(&host, CRect(kWidth, 0, 2 * kWidth, kHeight), 0, nullptr, nullptr, 0, 0);
  if (first == nullptr || second == nullptr) {
    std::fprintf(stderr, "no controls\n");
    return 1;
  }
  for (COcxDlg* control : {first, second}) {
    if (Tarvo::ReadDwg(control, file.c_str(), false, kReadEverything, nullptr, nullptr, 0, nullptr, false, 0) != 1) {
      std::fprintf(stderr, "the drawing %s did not open\n", path);
      return 1;
    }
  }
  const int moved = EditOnePercent(second->GetOcxDoc()->DataBase());
  std::vector<double> seconds;
  std::size_t found = 0;
  for (int i = 0; i < repetitions; ++i) {
    KvCompare compare;
    const auto t0 = std::chrono::steady_clock::now();
    compare.Do(first, second, nullptr, nullptr, nullptr);
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    found = compare.GetCurveIdsOfTheDifferent().size();
  }
  std::sort(seconds.begin(), seconds.end());
  std::printf("compare 200k against a 1%%-edited copy: %d moved, %zu differences, median %.2f s over %d\n", moved,
              found, seconds[seconds.size() / 2], repetitions);
  Tarvo::FreeTarvoMem(second);
  Tarvo::FreeTarvoMem(first);
  host.DestroyWindow();
  Tarvo::UnInitTarvo();
  return 0;
}
