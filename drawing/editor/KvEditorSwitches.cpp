// The editor's option switches.
#include "drawing/editor/KvEditorSwitches.h"

#include "drawing/database/KvLayerFilingSwitches.h"

namespace {

struct EditorSwitches {
  bool preciseSelection = false;
  bool useOcsWorldDraw = false;
  std::int32_t enterAnyKeyword = 0;
  bool blockIntersectSnap = false;
  bool newLayoutSaveStrategy = false;
  std::uint32_t osmodeColor = 0xff00ff;
  double osmodeSize = 10.0;
};

EditorSwitches& switches() {
  static EditorSwitches s;
  return s;
}

}  // namespace

namespace Kv {

void SetPreciseSelection(bool on) { switches().preciseSelection = on; }
bool IsPreciseSelection() { return switches().preciseSelection; }
void SetUseOCSWorldDraw(bool on) { switches().useOcsWorldDraw = on; }
bool IsUseOCSWorldDraw() { return switches().useOcsWorldDraw; }
void SetEnterAnyKeyword(std::int32_t mode) { switches().enterAnyKeyword = mode; }
std::int32_t GetEnterAnyKeyword() { return switches().enterAnyKeyword; }
void SetEableBlockIntersectSnap(bool on) { switches().blockIntersectSnap = on; }
bool IsEableBlockIntersectSnap() { return switches().blockIntersectSnap; }
void SetNewLayoutSaveStrategy(bool on) { switches().newLayoutSaveStrategy = on; }
bool IsNewLayoutSaveStrategy() { return switches().newLayoutSaveStrategy; }
void setOsmodeObjectColor(std::uint32_t color) { switches().osmodeColor = color; }
std::uint32_t getOsmodeObjectColor() { return switches().osmodeColor; }
void setOsmodeObjectSize(double size) { switches().osmodeSize = size; }
double getOsmodeObjectSize() { return switches().osmodeSize; }
bool isSupportLayerxData() { return IsSupportLayerxData(); }

}  // namespace Kv
