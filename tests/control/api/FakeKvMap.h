// A map library's interface for tests: it records every call and answers the zoom-level questions
// from a script (answered or not, and the level it writes back).
#pragma once

#include "control/api/TarvoData.h"
#include "control/api/TarvoEvents.h"

#include "geometry/KcGePoint3d.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace maptest {

class FakeKvMap : public IKvMap {
 public:
  struct Question {
    double scale;
    double valueIn;
    int levelIn;
    double ratioIn;
    int direction;
  };
  struct Answer {
    int result;  //!< 0: not answered
    double value;
  };
  struct Drawn {
    COcxDlg* control;
    int handle;
    CDC* dc;
    std::uint32_t flags;
    KcGePoint3d first;
    KcGePoint3d second;
    CPoint firstPixel;
    CPoint secondPixel;
  };

  int CreateMap(COcxDlg* control) override {
    created.push_back(control);
    return nextHandle;
  }
  void FreeMap(COcxDlg* control, int handle) override { freed.push_back({control, handle}); }
  int DrawMap(COcxDlg* control, int handle, CDC* dc, std::uint32_t flags, const KcGePoint3d& first,
              const KcGePoint3d& second, const CPoint& firstPixel, const CPoint& secondPixel) override {
    drawn.push_back({control, handle, dc, flags, first, second, firstPixel, secondPixel});
    return drawResult;
  }
  int FitZoomScale(double scale, double* value, int* level, double* ratio, int direction) override {
    questions.push_back({scale, *value, *level, *ratio, direction});
    const std::size_t index = questions.size() - 1;
    if (index >= answers.size() || answers[index].result == 0) {
      *value = -1.0;  // a map that does not answer may leave anything behind
      return 0;
    }
    *value = answers[index].value;
    return answers[index].result;
  }

  //! Registers this map as the map library does / takes it away again.
  void Register() { IKvMap::Init(this); }
  static void Unregister() { IKvMap::Uinit(); }

  int nextHandle = 7;
  int drawResult = 3;
  std::vector<Answer> answers;
  std::vector<COcxDlg*> created;
  std::vector<std::pair<COcxDlg*, int>> freed;
  std::vector<Drawn> drawn;
  std::vector<Question> questions;
};

}  // namespace maptest
