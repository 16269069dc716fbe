// KcDbMlineImp: the data of a multiline and the operations the DWG bridge uses on it. Private to the
// drawing library.
#pragma once

#include "drawing/complex/KcDbMline.h"

#include <memory>
#include <vector>

// Exported: the DWG bridge fills multilines through it.
class KVARX52_API KcDbMlineImp {
 public:
  struct Vertex {
    Vertex() = default;
    Vertex(const Vertex& other);
    Vertex& operator=(const Vertex& other);
    ~Vertex();
    //! Frees the lists of every entry and empties the entries.
    void freeParams();

    KcGePoint3d position;
    KcArray<KcMLSegment> params;
  };

  explicit KcDbMlineImp(KcDbMline* owner) : m_owner(owner) {}
  KcDbMlineImp(const KcDbMlineImp& other);
  KcDbMlineImp& operator=(const KcDbMlineImp& other);
  virtual ~KcDbMlineImp();

  //! 3 for an index outside the vertices; else a pointer to the vertex's own entries.
  Kcad::ErrorStatus getParametersAt(int index, const KcArray<KcMLSegment>*& params) const;
  //! 3 for an index outside the vertices; else copies of the given lists are appended as entries.
  Kcad::ErrorStatus setParametersAtEx(int index, const KcArray<KcMLSegment>& params);
  Kcad::ErrorStatus setParametersAtEx(int index, const std::vector<KcMLSegmentPtr*>& params);
  //! The proxy that holds the graphics, made and added to the multiline's database when missing;
  //! null when the multiline is in no database or the proxy cannot be added.
  KcDbObjectId CreateProxyEntity();
  Kcad::ErrorStatus setProxyEntityColor(const KcCmColor& color);
  //! Deletes every vertex with its lists.
  void FreeData();

  //! The lines and cap arcs the style gives, owned by the caller (empty without a style or fewer
  //! than 2 vertices).
  //! The lines, arcs and caps the style gives; with `fills`, also the style's fill as one solid a
  //! segment, in the fill colour (nothing when the style is not filled).
  void styleLines(std::vector<KcDbEntity*>& lines, std::vector<KcDbEntity*>* fills = nullptr) const;

  KcDbObjectId m_style;
  std::int8_t m_justification = KcMline::kBottom;
  double m_scale = 1.0;
  std::vector<std::unique_ptr<Vertex>> m_vertices;
  bool m_closed = false;
  bool m_supressStartCaps = false;
  bool m_supressEndCaps = false;
  KcDbMline* m_owner;
  KcDbObjectId m_proxy;
  double m_extents[4] = {0, 0, 0, 0};
  std::vector<KcDbObjectId> m_innerIds;
};
