// The interactive getters behind the prompt functions (KvPromptFunctions.h): for each kind of value a
// small jig whose sampler calls one acquire operation, and an entity that keeps the sampled value and
// draws the rubber band while the cursor moves. A getter takes the pending prompt state of the active
// document, prints the prompt, configures its jig from that state, runs the drag and reads the value
// out of the entity, converting between the user and the world coordinate system. The entities are
// never added to a database; they live for one prompt.
#pragma once

#include "drawing/editor/KcEdJig.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afxstr.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

#include <cstdint>

class KcEdGetPointWorldDraw;
class KvDisplay;

//! The point prompt's entity: a line from the base point to the cursor, then the caller's drawing.
class KVARX52_API CKvGetPointEntity : public KcDbEntity {
 public:
  bool worldDraw(KcGiWorldDraw* worldDraw) override;

  KcGePoint3d m_basePoint;
  bool m_bHasBase = false;
  KcEdGetPointWorldDraw* m_pCallback = nullptr;
  KcGePoint3d m_curPoint;
  bool m_bCurValid = false;
};

//! The angle prompt's entity; every new current point sets the angle from the reference direction.
class KVARX52_API CKvGetAngleEntity : public KcDbEntity {
 public:
  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  //! Stores the point, marks it valid and sets the counter-clockwise angle about +Z from the
  //! reference direction to the vector from the base point to it, in [0, 2π).
  void setCurrentPoint(KcGePoint3d point);

  double m_dAngle = 0.0;
  KcGePoint3d m_basePoint;
  KcGePoint3d m_curPoint;
  bool m_bHasBase = false;
  bool m_bFromAcquire = false;
  KcEdGetPointWorldDraw* m_pCallback = nullptr;
  bool m_bCurValid = false;
  KcGeVector3d m_reference = KcGeVector3d(1.0, 0.0, 0.0);
};

//! The distance prompt's entity; every new current point sets the distance to the base point.
class KVARX52_API CKvGetDistEntity : public KcDbEntity {
 public:
  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  void setCurrentPoint(KcGePoint3d point);

  double m_dDist = 0.0;
  KcGePoint3d m_basePoint;
  KcGePoint3d m_curPoint;
  bool m_bHasBase = false;
  bool m_bTyped = false;
  KcEdGetPointWorldDraw* m_pCallback = nullptr;
  bool m_bCurValid = false;
  bool m_bDrawLine = true;
};

//! The keyword prompt's (and the entity pick's) entity draws nothing.
class KVARX52_API CKvGetKeywordEntity : public KcDbEntity {
 public:
  bool worldDraw(KcGiWorldDraw* worldDraw) override;
};

class KVARX52_API CKvGetStringEntity : public KcDbEntity {
 public:
  CString m_text;
};

class KVARX52_API CKvGetIntEntity : public KcDbEntity {
 public:
  std::int32_t m_nValue = 0;
};

//! The corner prompt's rubber rectangle: a cross at the first corner while in first-corner mode,
//! then the rectangle of both corners; a non-zero aspect ratio (width over height) shapes it.
class KVARX52_API CRectSelEnt : public KcDbEntity {
 public:
  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  //! The first corner in first-corner mode, otherwise the second corner by the ratio.
  void setCorner(const KcGePoint3d& point);

  KcGePoint3d m_firstCorner;
  KcGePoint3d m_secondCorner;
  bool m_bFirstMode = true;
  double m_dRatio = 0.0;
};

class KVARX52_API CEntSelEntity : public CKvGetKeywordEntity {
 public:
  KcGePoint3d m_point;
};

//! The getters. Points are three doubles in the user coordinate system unless said otherwise.
namespace KvPromptGetters {

//! A `Kv` result code; `result` in user coordinates (world ones with `inWorld`), its z always 0.
KVARX52_API int GetPoint(const double* base, const XCHAR* prompt, double result[3], KcEdGetPointWorldDraw* callback,
                         bool inWorld);
//! A `Kv` result code; the angle in radians.
KVARX52_API int GetAngle(const double* base, const XCHAR* prompt, double* result, KcEdGetPointWorldDraw* callback,
                         const KcGeVector3d* reference);
//! A `Kv` result code; `typed` (when given) tells whether the distance was typed.
KVARX52_API int GetDist(bool* typed, const double* base, const XCHAR* prompt, double* result,
                        KcEdGetPointWorldDraw* callback, bool drawLine);
//! A `Kv` result code, 5100 for a keyword (copied into `buffer`); an empty keyword gives 5000.
KVARX52_API int GetKeyword(const XCHAR* prompt, XCHAR* buffer);
//! A `Kv` result code; `spaces` 1 lets spaces belong to the text.
KVARX52_API int GetString(int spaces, const XCHAR* prompt, XCHAR* buffer);
KVARX52_API int GetInt(const XCHAR* prompt, std::int32_t* result);
//! A jig status: the second corner in user coordinates; a keyword is stored as the input string and
//! an empty one gives -4.
KVARX52_API int GetCorner(const double first[3], const XCHAR* prompt, double result[3], double ratio);
//! A jig status: the picked point in world coordinates; the same keyword handling.
KVARX52_API int GetEntityPoint(KcGePoint3d& result, KvDisplay* display, const XCHAR* prompt);

//! Copies at most kMaxText - 1 characters of `text` and a terminator into `buffer` (null: nothing).
inline constexpr int kMaxText = 512;
KVARX52_API void CopyText(const CString& text, XCHAR* buffer);

}  // namespace KvPromptGetters
