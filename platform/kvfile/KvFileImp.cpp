// The .kvg module's operations over the container, the database walk and the safe save.
#include "kvfile/KvFileImp.h"

#include "kvfile/KvgContainer.h"
#include "kvfile/KvgDatabaseReader.h"
#include "kvfile/KvgDatabaseWriter.h"
#include "kvfile/KvgFiles.h"
#include "kvfile/KvgPreview.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// A null password and an empty one both become the empty string, which KvgContainer takes as "no
// password" when it writes.
std::u16string passwordOf(const XCHAR* password) { return password ? std::u16string(password) : std::u16string(); }

// Copies the picture out of the database's pointer and size. A null pointer or a size of 0 or less
// gives an empty buffer, which the header stores as previewLength 0 and preview() later answers
// with null.
KvgBuffer previewOf(KcDbDatabase* database) {
  void* data = nullptr;
  int size = 0;
  database->GetImp()->GetPrvViewImageData(data, size);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  return data && size > 0 ? KvgBuffer(bytes, bytes + size) : KvgBuffer();
}

}  // namespace

KvFileImp& KvFileImp::instance() {
  static KvFileImp object;
  return object;
}

// Reads the whole file although only its start is used, because readHeader compares the stored
// lengths with the file's full length. No password is needed, as the picture is stored
// unencrypted.
CBitmap* KvFileImp::preview(const XCHAR* path) {
  KvgBuffer start;
  KvgContainer::Header header;
  if (!KvgFiles::readAll(path ? CString(path) : CString(), start) ||
      KvgContainer::readHeader(start.data(), start.size(), header) != 0 || header.previewLength == 0) {
    return nullptr;
  }
  // readHeader has already refused a previewLength that reaches past the end of the file, so the
  // picture lies wholly inside `start`.
  const std::uint8_t* picture = start.data() + Kvg::kHeaderBytes;
  return KvgPreview::toBitmap(picture, header.previewLength);
}

Kvg::Result KvFileImp::readDrawing(const XCHAR* path, const XCHAR* password, const std::uint8_t* data, long length,
                                   Kvg::Drawing& drawing, KvgBuffer& bytes) {
  if (data && length > 0) {
    // Bytes in memory win over the path. A non-null `data` with a length of 0 or less is refused
    // and does not fall back on the file.
    bytes.assign(data, data + length);
  } else if (data || !KvgFiles::readAll(path ? CString(path) : CString(), bytes)) {
    return Kvg::kNotKvg;
  }
  const std::u16string secret = passwordOf(password);
  // Size alone or path alone would not do: the file may have been replaced since the check, so all
  // bytes and the password must match.
  if (!m_checked.bytes.empty() && m_checked.bytes == bytes && m_checked.password == secret) {
    drawing = std::move(m_checked.drawing);
    // The kept drawing has just been moved from, so the whole entry is cleared and cannot match a
    // second time.
    m_checked = Checked();
    return Kvg::Result(0);
  }
  const Kvg::Result result = KvgContainer::read(bytes.data(), bytes.size(), &secret, drawing, nullptr);
  // The database rules are tested here as well, so a check without a database already finds
  // duplicate handles or an unsupported record version.
  return result != 0 ? result : KvgDatabaseReader::check(drawing);
}

Kcad::ErrorStatus KvFileImp::read(KcDbDatabase* database, const XCHAR* path, const XCHAR* password,
                                  const std::uint8_t* data, long length) {
  Kvg::Drawing drawing;
  KvgBuffer bytes;
  const Kvg::Result result = readDrawing(path, password, data, length, drawing, bytes);
  // Has to follow readDrawing, which may take its result from m_checked. A check that the next
  // read does not use is dropped here with its memory.
  m_checked = Checked();
  if (result != 0) {
    return Kvg::status(result);
  }
  if (!database) {
    m_checked = Checked{std::move(bytes), passwordOf(password), std::move(drawing)};
    return Kcad::eOk;
  }
  return Kvg::status(KvgDatabaseReader::apply(drawing, database));
}

Kcad::ErrorStatus KvFileImp::save(KcDbDatabase* database, const XCHAR* path, const XCHAR* password, int /*version*/,
                                  std::uint8_t** buffer, long* length, bool toMemory) {
  if (!database) {
    return Kvg::status(Kvg::kNoDatabase);
  }
  if (toMemory && (!buffer || !length)) {
    return Kvg::status(Kvg::kCannotWrite);
  }
  const std::u16string secret = passwordOf(password);
  KvgBuffer file;
  const Kvg::Result result =
      KvgContainer::write(KvgDatabaseWriter::collect(database), previewOf(database), &secret, file);
  if (result != 0) {
    return Kvg::status(result);
  }
  if (!toMemory) {
    return KvgFiles::saveSafely(path ? CString(path) : CString(), file) ? Kcad::eOk : Kvg::status(Kvg::kCannotWrite);
  }
  // `long` has 32 bits on Windows, so there a file of more than 2147483647 bytes cannot be
  // reported through `*length`.
  if (file.size() > static_cast<std::size_t>(std::numeric_limits<long>::max())) {
    return Kvg::status(Kvg::kCannotWrite);
  }
  auto* block = static_cast<std::uint8_t*>(std::malloc(file.size()));
  if (!block) {
    return Kvg::status(Kvg::kCannotWrite);
  }
  // `*buffer` and `*length` are set only from here on; every failure above leaves them as the
  // caller had them.
  std::memcpy(block, file.data(), file.size());
  *buffer = block;
  *length = static_cast<long>(file.size());
  return Kcad::eOk;
}

Kcad::ErrorStatus KvFileImp::reserved() { return Kcad::eOk; }

bool KvFileImp::hasPassword(const XCHAR* path) {
  KvgBuffer start;
  KvgContainer::Header header;
  // Only the header is looked at; the lengths must still fit the whole file, so the file is read.
  return KvgFiles::readAll(path ? CString(path) : CString(), start) &&
         KvgContainer::readHeader(start.data(), start.size(), header) == 0 && header.encrypted();
}

namespace KvFileModule {

bool Init() {
  IKvFile::Init(&KvFileImp::instance());
  return true;
}

void Uninit() {
  // Withdraws the registration only while it is still this module's object, so another registered
  // IKvFile stays in place.
  if (IKvFile::registered() == &KvFileImp::instance()) {
    IKvFile::Uinit();
  }
}

}  // namespace KvFileModule
