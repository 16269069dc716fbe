// KvDynamicDrawVectorLine: the temporary lines a host draws over a control's view (the facade's
// vector lines and circle marks). A display holds at most one, in its buffered temporary objects;
// its lines, in drawing coordinates, stay until it is emptied.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxwintypes.h"
#include "geometry/KcGePoint3d.h"
#include "kernel/core/KvTempDisplayObject.h"

#include <vector>

class TARVO52_API KvDynamicDrawVectorLine : public KvTempDisplayObject {
 public:
  struct Line {
    KcGePoint3d from;
    KcGePoint3d to;
    COLORREF colour = 0;
  };

  KvDynCreate* GetRuntimeClass() const override;
  //! Draws each line in its colour through the display's view mapping; the number of lines drawn.
  int Draw(CDC* dc) override;

  void Add(const KcGePoint3d& from, const KcGePoint3d& to, COLORREF colour) { m_lines.push_back({from, to, colour}); }
  void Clear() { m_lines.clear(); }
  const std::vector<Line>& Lines() const { return m_lines; }

  //! The display's object (null when it has none); Ensure makes and appends one when missing.
  static KvDynamicDrawVectorLine* Find(KvDisplay* display);
  static KvDynamicDrawVectorLine* Ensure(KvDisplay* display);

  static KvDynCreate classKvDynamicDrawVectorLine;

 private:
  std::vector<Line> m_lines;
};
