// The OLE frames' client item and their loader, installed when the library is loaded: OLE frames are
// shown only on Windows, where the class layer has OLE client items.
#include "drawing/complex/win/KvOleCntrItem.h"

#include "drawing/complex/KcDbOle2Frame.h"
#include "drawing/complex/KvOlePresentation.h"

#include <cstring>
#include <vector>

IMPLEMENT_DYNCREATE(KvOleCntrItem, COleClientItem)

KvOleCntrItem::KvOleCntrItem(COleDocument* container) : COleClientItem(container) {}

KvOleCntrItem::~KvOleCntrItem() = default;

namespace {

//! Whether the cached picture of one format is sound. The cache would otherwise draw from whatever the
//! drawing stored, trusting the sizes in it. Formats the cache cannot draw, and entries without data,
//! are never drawn and pass.
bool cachedPictureIsSound(IDataObject& data, FORMATETC format) {
  format.ptd = nullptr;
  STGMEDIUM medium{};
  bool sound = true;
  switch (format.cfFormat) {
    case CF_DIB:
    case CF_BITMAP:
      format.cfFormat = CF_DIB;
      format.tymed = TYMED_HGLOBAL;
      if (data.GetData(&format, &medium) != S_OK) {
        return true;
      }
      sound = false;
      if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) {
        if (const void* dib = ::GlobalLock(medium.hGlobal)) {
          sound = KvOleIsSoundDib(static_cast<const unsigned char*>(dib), ::GlobalSize(medium.hGlobal));
          ::GlobalUnlock(medium.hGlobal);
        }
      }
      break;
    case CF_ENHMETAFILE: {
      format.tymed = TYMED_ENHMF;
      if (data.GetData(&format, &medium) != S_OK) {
        return true;
      }
      sound = false;
      if (medium.tymed == TYMED_ENHMF && medium.hEnhMetaFile) {
        const UINT size = ::GetEnhMetaFileBits(medium.hEnhMetaFile, 0, nullptr);
        std::vector<unsigned char> bits(size);
        sound = size > 0 && ::GetEnhMetaFileBits(medium.hEnhMetaFile, size, bits.data()) == size &&
                KvOleIsSoundEnhMetafile(bits.data(), bits.size());
      }
      break;
    }
    case CF_METAFILEPICT: {
      format.tymed = TYMED_MFPICT;
      if (data.GetData(&format, &medium) != S_OK) {
        return true;
      }
      sound = false;
      if (medium.tymed == TYMED_MFPICT && medium.hMetaFilePict) {
        if (const auto* picture = static_cast<const METAFILEPICT*>(::GlobalLock(medium.hMetaFilePict))) {
          const UINT size = picture->hMF ? ::GetMetaFileBitsEx(picture->hMF, 0, nullptr) : 0;
          std::vector<unsigned char> bits(size);
          sound = size > 0 && ::GetMetaFileBitsEx(picture->hMF, size, bits.data()) == size &&
                  KvOleIsSoundMetafile(bits.data(), bits.size());
          ::GlobalUnlock(medium.hMetaFilePict);
        }
      }
      break;
    }
    default:
      return true;
  }
  ::ReleaseStgMedium(&medium);
  return sound;
}

//! Whether every picture the object caches for `aspect` is sound. An object without a cache draws
//! itself with the code its class registered, which loading it already ran.
bool cachedPicturesAreSound(IOleObject& object, DWORD aspect) {
  IOleCache* cache = nullptr;
  if (FAILED(object.QueryInterface(IID_IOleCache, reinterpret_cast<void**>(&cache))) || !cache) {
    return true;
  }
  IEnumSTATDATA* entries = nullptr;
  const HRESULT listed = cache->EnumCache(&entries);
  cache->Release();
  if (listed != S_OK || !entries) {
    return true;  // nothing cached
  }
  IDataObject* data = nullptr;
  bool sound = SUCCEEDED(object.QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data))) && data;
  STATDATA entry{};
  while (sound && entries->Next(1, &entry, nullptr) == S_OK) {
    if (entry.pAdvSink) {
      entry.pAdvSink->Release();
    }
    if (entry.formatetc.dwAspect == aspect) {
      sound = cachedPictureIsSound(*data, entry.formatetc);
    }
    if (entry.formatetc.ptd) {
      ::CoTaskMemFree(entry.formatetc.ptd);
    }
  }
  entries->Release();
  if (data) {
    data->Release();
  }
  return sound;
}

//! Largest presentation stream read for checking.
constexpr ULONGLONG kMaxStreamBytes = 1ULL << 28;

//! Reads all of an element of `storage` named `name`; false when it does not open or read whole.
bool readStream(IStorage& storage, const wchar_t* name, std::vector<unsigned char>& out) {
  IStream* stream = nullptr;
  if (FAILED(storage.OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream)) || !stream) {
    return false;
  }
  STATSTG stat{};
  bool whole = SUCCEEDED(stream->Stat(&stat, STATFLAG_NONAME)) && stat.cbSize.QuadPart <= kMaxStreamBytes;
  if (whole) {
    out.resize(static_cast<std::size_t>(stat.cbSize.QuadPart));
    ULONG read = 0;
    whole = out.empty() ||
            (SUCCEEDED(stream->Read(out.data(), static_cast<ULONG>(out.size()), &read)) && read == out.size());
  }
  stream->Release();
  return whole;
}

//! Whether the streams OLE's data cache would draw from are sound: every presentation stream, and the
//! contents stream of the static picture classes. The cache reads them trusting every size they state.
//! Each is opened by the name the cache opens it by (stream names match without regard to case, so
//! the names a damaged directory lists are not to be relied on).
bool storedPicturesAreSound(IStorage& storage) {
  STATSTG root{};
  if (FAILED(storage.Stat(&root, STATFLAG_NONAME))) {
    return false;
  }
  std::vector<unsigned char> bytes;
  auto present = [&storage](const wchar_t* name) {
    IStream* stream = nullptr;
    const HRESULT hr = storage.OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream);
    if (stream) {
      stream->Release();
    }
    return hr != STG_E_FILENOTFOUND;  // any other failure is checked (and refused) by the read
  };
  for (int number = 0; number < 1000; ++number) {
    wchar_t name[] = {2,
                      L'O',
                      L'l',
                      L'e',
                      L'P',
                      L'r',
                      L'e',
                      L's',
                      static_cast<wchar_t>(L'0' + number / 100),
                      static_cast<wchar_t>(L'0' + number / 10 % 10),
                      static_cast<wchar_t>(L'0' + number % 10),
                      0};
    if (present(name) &&
        !(readStream(storage, name, bytes) && KvOleIsSoundPresentationStream(bytes.data(), bytes.size()))) {
      return false;
    }
  }
  KvOleContents kind = KvOleContents::kDib;
  if (IsEqualCLSID(root.clsid, CLSID_Picture_Dib)) {
    kind = KvOleContents::kDib;
  } else if (IsEqualCLSID(root.clsid, CLSID_Picture_Metafile)) {
    kind = KvOleContents::kMetafile;
  } else if (IsEqualCLSID(root.clsid, CLSID_Picture_EnhMetafile)) {
    kind = KvOleContents::kEnhMetafile;
  } else {
    return true;  // the contents belong to the object's own class, which reads them itself
  }
  return !present(L"CONTENTS") ||
         (readStream(storage, L"CONTENTS", bytes) && KvOleIsSoundContentsStream(kind, bytes.data(), bytes.size()));
}

//! Fills the item from the bytes; false at the first step that fails.
bool loadInto(KvOleCntrItem& item, const unsigned char* bytes, std::int32_t length) {
  // The system's storage reader trusts the sector chains and directory links it follows; a damaged
  // document could send it round a loop or past the end, so the structure is judged here first.
  if (!KvOleIsSoundCompoundFile(bytes, static_cast<std::size_t>(length))) {
    return false;
  }
  // The storage reader works on a copy it may grow and rewrite; the frame's own bytes stay untouched.
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_DDESHARE, static_cast<SIZE_T>(length));
  if (!memory) {
    return false;
  }
  void* copy = ::GlobalLock(memory);
  if (!copy) {
    ::GlobalFree(memory);
    return false;
  }
  std::memcpy(copy, bytes, static_cast<std::size_t>(length));
  ::GlobalUnlock(memory);
  if (FAILED(::CreateILockBytesOnHGlobal(memory, TRUE, &item.m_lpLockBytes)) || !item.m_lpLockBytes) {
    item.m_lpLockBytes = nullptr;
    ::GlobalFree(memory);
    return false;
  }
  if (::StgIsStorageILockBytes(item.m_lpLockBytes) != S_OK) {
    return false;
  }
  if (FAILED(::StgOpenStorageOnILockBytes(item.m_lpLockBytes, nullptr, STGM_SHARE_EXCLUSIVE | STGM_READWRITE, nullptr,
                                          0, &item.m_lpStorage)) ||
      !item.m_lpStorage) {
    item.m_lpStorage = nullptr;
    return false;
  }
  if (!storedPicturesAreSound(*item.m_lpStorage)) {
    return false;
  }
  auto* site = reinterpret_cast<IOleClientSite*>(item.GetInterface(&IID_IOleClientSite));
  if (FAILED(::OleLoad(item.m_lpStorage, IID_IUnknown, site, reinterpret_cast<void**>(&item.m_lpObject))) ||
      !item.m_lpObject) {
    item.m_lpObject = nullptr;
    return false;
  }
  return item.FinishCreate(S_OK) != FALSE;
}

// Installed once the library's statics are built; the frame's loader slot is a function-local static,
// so the order against other statics does not matter.
[[maybe_unused]] const bool g_loaderInstalled = (KcDbOle2Frame::SetOleItemLoader(&KvLoadOleFrameItem), true);

}  // namespace

bool KvLoadOleFrameItem(const unsigned char* bytes, std::int32_t length, std::int32_t drawAspect,
                        COleDocument*& document, COleClientItem*& item) {
  document = nullptr;
  item = nullptr;
  if (!bytes || length <= 0 || !AfxOleInit()) {
    return false;
  }
  auto* doc = new COleDocument;
  auto* cntr = new KvOleCntrItem(doc);
  if (!loadInto(*cntr, bytes, length)) {
    delete doc;  // deletes the item, which detaches from and releases whatever the load made
    return false;
  }
  cntr->SetDrawAspect(static_cast<DVASPECT>(drawAspect));
  if (!cachedPicturesAreSound(*cntr->m_lpObject, static_cast<DWORD>(drawAspect))) {
    delete doc;
    return false;
  }
  document = doc;
  item = cntr;
  return true;
}
