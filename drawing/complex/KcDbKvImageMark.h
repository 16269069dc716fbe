// KcDbKvImageMark: a raster picture (a BMP, JPEG or PNG file, or that file's bytes kept in the
// drawing) centred on a position with a size, a rotation, an opacity and an optional caption, and a
// list of blink pictures that replace one another at each step of the view's blink timer. The picture
// is handed to the display kernel as an owner-draw unit that paints it.
#pragma once

#include "drawing/entities/KcDbEntity.h"

#include "afx/core/afxstr.h"

#include <vector>

class KcDbKvImageMarkImp;

//! The grip data of an image mark: the grip's index; grips are not dragged in XOR drawing.
class KVARX52_API KcDbKvImageMarkGridPointData : public KcDbGridPointData {
 public:
  explicit KcDbKvImageMarkGridPointData(int index) : m_index(index) {}
  ~KcDbKvImageMarkGridPointData() override;
  bool DragWhenXorDraw() const override;
  int index() const { return m_index; }

 private:
  std::int32_t m_index;
};

class KVARX52_API KcDbKvImageMark : public KcDbEntity {
 public:
  KCRX_DECLARE_MEMBERS(KcDbKvImageMark);

  KcDbKvImageMark();
  ~KcDbKvImageMark() override;

  KcGePoint3d position() const;
  void setPosition(const KcGePoint3d& position);
  CString imagFile() const;
  void setImageFile(const CString& path);
  //! Blink picture paths separated by ",".
  CString twinkeImageFile() const;
  void setTwinkeImageFile(const CString& paths);
  double wdith() const;
  //! Values below 0.00001 become 0.00001.
  void setWidth(double width);
  double height() const;
  void setHeight(double height);
  bool isCDCDraw() const;
  void setCDCDraw(bool on);
  bool isDrawFlag() const;
  void setDrawFlag(bool on);
  //! Below 0.001 the picture fills the height; otherwise it is painted at scale × its pixel size.
  double scale() const;
  void setScale(double scale);
  CString text() const;
  void setText(const CString& text);
  double textHeight() const;
  void setTextHeight(double height);
  //! Radians about the position.
  double angel() const;
  void setAngel(double angle);
  KcGePoint3d textOffsetPosition() const;
  void setTextOffsetPosition(const KcGePoint3d& offset);
  //! Opacity in percent.
  int Transparent() const;
  void setTransparent(int percent);
  int getTwinke() const;

  //! Reads a ".jpg", ".bmp" or ".png" file (or one without extension) into the image data; false,
  //! with the data empty, for other extensions and unreadable files.
  bool ReadImageData(const CString& path);
  //! Reads every listed picture (separated by ",") that passes the same test as blink image data;
  //! whether any was read.
  bool ReadTwinkeImageData(const CString& paths);
  void SetImageData(const std::vector<CString>& data);
  const std::vector<CString>& GetImageData() const;
  void ClearImageData();
  bool ClearTwinkeImageData();
  //! Frees the loaded blink pictures and deletes the temporary files.
  void FreeImage();
  //! Makes the indexed blink picture (negative: the current one; outside the list: the first) the
  //! main picture.
  void setTwinkeImageToImage(int index);

  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  void erased(const KcDbObject* object, bool erasing) override;
  //! The rotated bottom-left and top-right corners.
  Kcad::ErrorStatus getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>& snapModes,
                                  KcArray<int>& geomIds) const override;
  //! Grip 0 moves the mark; grip 1 turns it about its position.
  Kcad::ErrorStatus moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) override;
  KcDbGridPointData* getGripPointData(int index) const override;
  //! The picture's rotated rectangle.
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;
  Kcad::ErrorStatus transformBy(const KcGeMatrix3d& matrix) override;
  //! The picture's frame as four lines of colour 7 (turned with the mark).
  Kcad::ErrorStatus explode(KcArray<void*>& entities) const override;

  //! The corners of the picture's displayed rectangle, turned by the angle: bottom-left,
  //! bottom-right, top-right, top-left.
  void displayedCorners(KcGePoint3d corners[4]) const;

 private:
  KcDbKvImageMarkImp* m_pImp;
};
