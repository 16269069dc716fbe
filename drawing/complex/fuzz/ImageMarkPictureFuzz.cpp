// Fuzz entry for the picture data of image marks. The first byte chooses how the data arrives: the rest
// of the input as a picture file that the mark reads into hexadecimal pieces (as main picture and as
// blink pictures), or the rest taken as the pieces themselves, as a damaged record holds them (any
// length, characters that are not hexadecimal, pieces of the second byte's length). The mark is drawn in
// a standard pass and both blink passes, which write the data to temporary files and load the pictures;
// then it is measured, exploded and given a blink picture as its main one.
#include "drawing/complex/KcDbKvImageMark.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kernel/core/GraphUnitOpt.h"
#include "kernel/core/KvKernelT.h"

#include "afx/core/afxfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

//! The regeneration kinds of the blink timer: one step, and painting the blinking entities.
constexpr int kBlinkStep = 7;
constexpr int kBlinkPaint = 9;

//! One scratch picture file per process, rewritten for every input and removed at exit.
class ScratchPicture {
 public:
  ScratchPicture() : m_name(KvT::GetTmpFileNameEx(u"KvMarkFuzz") + u".png") {}
  ~ScratchPicture() { afx::wremove(m_name); }
  bool write(const uint8_t* data, size_t size) const {
    FILE* f = afx::wfopen(m_name, "wb");
    if (!f) return false;
    const bool whole = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && whole;
  }
  const CString& name() const { return m_name; }

 private:
  CString m_name;
};

//! The bytes as text pieces of `length` characters, one character a byte.
std::vector<CString> rawPieces(const uint8_t* data, size_t size, size_t length) {
  std::vector<CString> pieces;
  for (size_t at = 0; at < size; at += length) {
    CString piece;
    for (size_t i = at; i < size && i < at + length; ++i) piece += static_cast<XCHAR>(data[i]);
    pieces.push_back(piece);
  }
  return pieces;
}

void draw(KcDbKvImageMark& mark, KcDbDatabase& db, int kind) {
  GraphUnitOpt builder(nullptr);  // frees the units, and with them the pictures and temporary files
  EntityWorldDrawOption option(&builder, &db, false, false, false, 1.0, static_cast<KcGiRegenType>(kind));
  option.WorldDraw(&mark);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    ArxBuiltInClasses::registerAll();
    return true;
  }();
  (void)registered;
  static KcDbDatabase& db = *new KcDbDatabase;  // lives to the end of the process
  static const ScratchPicture scratch;
  if (size < 2 || size > (1u << 20)) {
    return 0;
  }
  const uint8_t mode = data[0];
  const size_t pieceLength = data[1] == 0 ? 256 : data[1];
  KcDbKvImageMark mark;
  mark.setPosition(KcGePoint3d(10, 20, 0));
  mark.setHeight(mode & 0x10 ? 5.0 : 0.0);
  mark.setWidth(8.0);
  mark.setScale(mode & 0x20 ? 0.5 : 0.0);
  mark.setAngel(mode & 0x40 ? 0.5 : 0.0);
  if (mode & 1) {
    mark.SetImageData(rawPieces(data + 2, size - 2, pieceLength));
  } else if (scratch.write(data + 2, size - 2)) {
    mark.ReadImageData(scratch.name());
    if (mode & 2) {
      mark.ReadTwinkeImageData(scratch.name() + u"," + scratch.name());
    }
  }
  draw(mark, db, kKcGiStandardDisplay);
  draw(mark, db, kBlinkStep);
  draw(mark, db, kBlinkPaint);

  KcDbExtents extents;
  mark.getGeomExtents(extents);
  KcArray<void*> pieces;
  mark.explode(pieces);
  for (int i = 0; i < pieces.length(); ++i) delete static_cast<KcDbEntity*>(pieces[i]);
  mark.setTwinkeImageToImage(mode >> 7 ? 1 : -1);
  draw(mark, db, kKcGiStandardDisplay);
  mark.FreeImage();
  return 0;
}
