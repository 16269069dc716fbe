// Fuzz entry for the records that database objects read back (from copies, undo images and the
// drawing files that carry the same records): the bytes describe a chain of typed items; every kind
// of record reads it in every filer kind (or reads the bytes as a data archive), then writes itself
// out again. A damaged record may give odd values but never a crash, a leak or a read outside the
// chain.
#include "drawing/complex/KcDbComment.h"
#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbKvImageMark.h"
#include "drawing/complex/KcDbKvQrCode.h"
#include "drawing/complex/KcDbMText.h"
#include "drawing/complex/KcDbMline.h"
#include "drawing/complex/KcDbMlineStyle.h"
#include "drawing/complex/KcDbOle2Frame.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KcDbSpline.h"
#include "drawing/database/CKvDataMemBlockArchive.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDimStyleTableRecord.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbGroup.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbPlotSettings.h"
#include "drawing/database/KcDbRegAppTableRecord.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/database/KcDbViewTableRecord.h"
#include "drawing/database/KcDbViewportTableRecord.h"
#include "drawing/database/KvDataArchiveFiler.h"
#include "drawing/dimensions/KcDb2LineAngularDimension.h"
#include "drawing/dimensions/KcDb3PointAngularDimension.h"
#include "drawing/dimensions/KcDbAlignedDimension.h"
#include "drawing/dimensions/KcDbArcDimension.h"
#include "drawing/dimensions/KcDbDiametricDimension.h"
#include "drawing/dimensions/KcDbOrdinateDimension.h"
#include "drawing/dimensions/KcDbRadialDimension.h"
#include "drawing/dimensions/KcDbRadialDimensionLarge.h"
#include "drawing/dimensions/KcDbRotatedDimension.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbAttribute.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbPoint.h"
#include "drawing/entities/KcDbProxyEntity.h"
#include "drawing/entities/KcDbSolid.h"
#include "drawing/entities/KcDbSpatialFilter.h"
#include "drawing/graphics/KcGiDrawable.h"
#include "drawing/more-entities/KcDbRasterImage.h"
#include "drawing/more-entities/KcDbRasterImageDef.h"
#include "drawing/more-entities/KcDbShape.h"
#include "drawing/more-entities/KcDbViewport.h"
#include "drawing/more-entities/KcDbWipeout.h"
#include "drawing/more-entities/KcDbXline.h"
#include "drawing/more-entities/KcDbXrecord.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "tests/support/FuzzBytes.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace {

//! Reads little pieces off the input; zeros once it runs out.
class Bytes : public kvfuzz::FuzzBytes {
 public:
  using FuzzBytes::FuzzBytes;
  double real() {
    // Small integers and a few special values: enough to reach every branch of the readers.
    switch (byte() % 6) {
      // An exhausted input gives byte 0 and so lands here, which fills the missing numbers of a
      // cut-off item with 0.0.
      case 0:
        return 0.0;
      case 1:
        return -1.0;
      case 2:
        // Finite, but its square overflows to infinity, which tests length and distance
        // calculations.
        return 1e300;
      case 3:
        // The signed cast makes whole numbers from -32768 to 32767; the word 0xFFFF gives -1.0.
        return static_cast<double>(static_cast<int16_t>(word()));
      case 4:
        return 0.5;
      default:
        // Not zero, yet its square underflows to zero, so a reader that tests the value and then
        // divides by its square is exercised.
        return 1e-300;
    }
  }
};

void registerClasses() {
  // The entry point runs many times in one process; the static initializer makes the registration
  // happen on the first call only.
  static const bool done = [] {
    ArxBuiltInClasses::registerAll();
    return true;
  }();
  (void)done;
}

KcDbObject* newRecord(uint8_t kind) {
  // The modulus is the highest case plus one, so a new case 54 is reached only when it is raised,
  // and raising it changes which record many stored inputs select. Byte 98 gives 44, which has no
  // case of its own and takes the default. The caller owns the new object.
  switch (kind % 54) {
    case 0:
      return new KcDbLayerTableRecord;
    case 1:
      return new KcDbLinetypeTableRecord;
    case 2:
      return new KcDbTextStyleTableRecord;
    case 3:
      return new KcDbRegAppTableRecord;
    case 4:
      return new KcDbViewportTableRecord;
    case 5:
      return new KcDbViewTableRecord;
    case 6:
      return new KcDbDictionary;
    case 7:
      return new KcDbGroup;
    case 8:
      return new KcDbPlotSettings;
    case 9:
      return new KcDbLine;
    case 10:
      return new KcDbBlockTableRecord;
    case 11:
      return new KcDbDimStyleTableRecord;
    case 12:
      return new KcDbLayout;
    case 13:
      return new KcDbCircle;
    case 14:
      return new KcDbArc;
    case 15:
      return new KcDbPoint;
    case 16:
      return new KcDbSolid;
    case 17:
      return new KcDbTrace;
    case 18:
      return new KcDbEllipse;
    case 19:
      return new KcDbPolyline;
    case 20:
      return new KcDbText;
    case 21:
      return new KcDbAttribute;
    case 22:
      return new KcDbAttributeDefinition;
    case 23:
      return new KcDbBlockReference;
    case 24:
      return new KcDbHatch;
    case 25:
      return new KcDbMText;
    case 26:
      return new KcDbKvQrCode;
    case 27:
      return new KcDbMlineStyle;
    case 28:
      return new KcDbMline;
    case 29:
      return new KcDbComment;
    case 30:
      return new KcDbKvImageMark;
    case 31:
      return new KcDbOle2Frame;
    case 32:
      return new KcDbSpatialFilter;
    case 33:
      return new KcDbRasterImageDef;
    case 34:
      return new KcDbRasterImage;
    case 35:
      return new KcDbWipeout;
    case 36:
      return new KcDbImage;
    case 37:
      return new KcDbSpline;
    case 38:
      return new KcDbXline;
    case 39:
      return new KcDbRay;
    case 40:
      return new KcDbXrecord;
    case 41:
      return new KcDbViewport;
    case 42:
      return new KcDbShape;
    case 43:
      return new KcDbProxyEntity;
    case 45:
      return new KcDbRotatedDimension;
    case 46:
      return new KcDbAlignedDimension;
    case 47:
      return new KcDb3PointAngularDimension;
    case 48:
      return new KcDb2LineAngularDimension;
    case 49:
      return new KcDbDiametricDimension;
    case 50:
      return new KcDbOrdinateDimension;
    case 51:
      return new KcDbRadialDimension;
    case 52:
      return new KcDbRadialDimensionLarge;
    case 53:
      return new KcDbArcDimension;
    default:
      return new KcDbSymbolTableRecord;
  }
}

//! An id the input makes up: null, or any 64-bit value, often near a small aligned address. None of
//! them names a stub, so a reader that follows an id it read instead of checking it crashes here.
KcDbObjectId madeId(Bytes& in) {
  KcDbObjectId id;
  switch (in.byte() % 4) {
    case 0:
      break;
    case 1:
      // Shifting by three gives multiples of 8 that look like aligned pointers: 0x200 becomes
      // 0x1000. The cast to 64 bits comes first so that the upper bits are not lost.
      id.setFromOldId(static_cast<int64_t>(in.dword()) << 3);
      break;
    case 2:
      // The sign extends into the upper half, so 0xFFFFFFFF becomes -1, an id with all 64 bits
      // set.
      id.setFromOldId(static_cast<int32_t>(in.dword()));
      break;
    default:
      id.setFromOldId(static_cast<int64_t>((static_cast<uint64_t>(in.dword()) << 32) | in.dword()));
      break;
  }
  return id;
}

//! Writes the items the input describes.
void writeItems(Bytes& in, KcDbDwgFiler& filer) {
  // Each pass takes at least the selector byte, so the loop ends with the input; the cap bounds
  // the time spent on long inputs. An item cut off by the end of the input is completed with
  // zeros.
  for (int count = 0; in.more() && count < 4096; ++count) {
    switch (in.byte() % 10) {
      case 0:
        filer.writeInt16(static_cast<int16_t>(in.word()));
        break;
      case 1:
        filer.writeInt32(static_cast<int32_t>(in.dword()));
        break;
      case 2:
        filer.writeDouble(in.real());
        break;
      case 3: {
        // One to 40 characters, the last of which stays 0 as the terminator: byte 39 gives 39
        // characters of text. The words are unfiltered, so a zero can end the text early and
        // surrogates can stand alone.
        std::vector<XCHAR> text(in.byte() % 40 + 1, 0);
        for (size_t i = 0; i + 1 < text.size(); ++i) {
          text[i] = static_cast<XCHAR>(in.word());
        }
        filer.writeString(text.data());
        break;
      }
      case 4:
        filer.writeBool(in.byte() & 1);
        break;
      case 5:
        filer.writePoint3d(KcGePoint3d(in.real(), in.real(), in.real()));
        break;
      case 6:
        filer.writeHardPointerId(KcDbHardPointerId(madeId(in)));
        break;
      case 7: {
        char bytes[16] = {};
        // The length runs from 0 to 16 and so never exceeds the buffer. Only the length varies;
        // the content is all zeros.
        vds_binary chunk{static_cast<int16_t>(in.byte() % 17), bytes};
        filer.writeBChunk(chunk);
        break;
      }
      case 8:
        filer.writeUInt8(in.byte());
        break;
      default:
        filer.writeObjectId(madeId(in));
        break;
    }
  }
}

}  // namespace

// The first three bytes choose the record kind, the filer kind and the version; the rest is the
// record itself. Changing this order, or the number of bytes taken, gives stored inputs another
// meaning.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  registerClasses();
  Bytes in(data, size);
  const uint8_t kind = in.byte();
  static const KcDb::FilerType kFilerTypes[] = {KcDb::kFileFiler,        KcDb::kCopyFiler,
                                                KcDb::kUndoFiler,        KcDb::kDeepCloneFiler,
                                                KcDb::kDataArchiveFiler, KcDb::kCustomEntityFiler};
  // The modulus must match the number of entries in the table above.
  const KcDb::FilerType filerType = kFilerTypes[in.byte() % 6];
  const uint8_t version = in.byte();
  std::unique_ptr<KcDbObject> object(newRecord(kind));
  // The top bit of the version byte picks the reading path. Inputs shorter than three bytes read a
  // version of 0 and so take the item path below.
  if (version >= 0x80) {
    // The rest of the input is the byte stream of a data archive (undo images are read this way).
    const size_t used = 3;
    // An input of exactly three bytes gives an empty stream.
    CKvDataMemBlockArchive stream(size > used ? data + used : data, size > used ? size - used : 0);
    KvDataArchiveFiler archive(&stream);
    object->dwgInFields(&archive);
  } else {
    // Versions 0 to 11; 0x7F, for example, gives 7. The same filer is written and then read, so
    // the items are read under the version they were written with.
    KcDbDwgFiler record(filerType, KcDb::KcDbKvEntityVersion(version % 12));
    writeItems(in, record);
    // Writing leaves the position behind the last item; without the rewind the object would not
    // start reading at the first one.
    record.seek(0, 0);
    object->dwgIn(&record);
  }
  // The cast gives null for the other record kinds, which skip this block.
  if (const KcDbSpatialFilter* filter = KcDbSpatialFilter::cast(object.get())) {
    // A boundary read from a record drives the clip tests: they must hold for any numbers.
    std::unique_ptr<KvFilter> evaluator(
        KcDbSpatialFilterImp::createFilter(filter->GetSpatialImp(), KcGeMatrix3d(), nullptr));
    if (evaluator) {
      const double nan = std::numeric_limits<double>::quiet_NaN();
      // A unit diagonal, a wide segment, one with NaN coordinates, and one so long that its
      // squared length overflows. The results are ignored; what counts is that the calls return.
      const KcGePoint3d ends[][2] = {{{0, 0, 0}, {1, 1, 0}},
                                     {{-1e6, -1e6, 0}, {1e6, 1e6, 0}},
                                     {{nan, 0, 0}, {1, nan, 0}},
                                     {{-1e300, 1e300, 0}, {1e300, -1e300, 0}}};
      for (const auto& end : ends) {
        KcDbLine line(end[0], end[1]);
        KvFilter::isEntityInside(&line, evaluator.get(), KcGeMatrix3d(), false);
        KvFilter::isEntityInside(&line, evaluator.get(), KcGeMatrix3d(), true);
      }
      KcArray<KcGePoint2d> outline;
      KvFilter::worldBoundary(evaluator.get(), outline, true);
    }
  }
  // Version 11 is the highest that the input can select for reading. The filer kind is the one
  // chosen above, even when the object was read from an archive.
  KcDbDwgFiler out(filerType, KcDb::KcDbKvEntityVersion(11));
  // The object is written whatever the read reported, so a record that was only partly read must
  // still leave it in a state that can be filed.
  object->dwgOut(&out);
  return 0;
}
