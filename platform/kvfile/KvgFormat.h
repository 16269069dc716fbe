// The .kvg container in memory: what a drawing becomes before it is compressed (and encrypted),
// the constants of the file's header and the module's result codes. README.md gives the layout.
#pragma once

#include "kvfile/KvgBytes.h"

#include "drawing/runtime/KcDbHandle.h"
#include "drawing/runtime/KcadErrorStatus.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Kvg {

//! The one format version this module writes and reads.
constexpr std::uint32_t kFormatVersion = 1;
//! The header: the signature area, then the fixed fields.
constexpr std::size_t kSignatureBytes = 64;
constexpr std::size_t kHeaderBytes = 144;
constexpr std::uint32_t kFlagEncrypted = 1;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kNonceBytes = 12;
constexpr std::size_t kTagBytes = 16;
constexpr std::size_t kCheckBytes = 16;
//! PBKDF2-HMAC-SHA256 rounds of a new file; a file may name more, up to kMaxRounds.
constexpr std::uint32_t kRounds = 100000;
constexpr std::uint32_t kMinRounds = 10000;
constexpr std::uint32_t kMaxRounds = 2000000;
//! A body that inflates past this is refused as damaged (no drawing is that large).
constexpr std::uint64_t kMaxBodyBytes = 1ull << 32;

//! Results of the module's read and save (0 is success); CKvFileOpt reports them with the path.
enum Result : std::int32_t {
  kNotKvg = 4001,            //!< no signature, or a header shorter than its fields
  kBadVersion = 4002,        //!< a format or record version this module does not read
  kDamaged = 4003,           //!< lengths, checksums, authentication or records do not hold
  kPasswordNeeded = 4004,    //!< the file is encrypted and no password was given
  kWrongPassword = 4005,     //!< the password does not open the file
  kConflict = 4006,          //!< an object's handle is taken by an object of another class
  kCannotWrite = 4007,       //!< the file (or its temporary) could not be written or renamed
  kNoDatabase = 4008,        //!< a read or save without a database (a read with one only checks)
  kCipherUnavailable = 4009  //!< the platform's cipher could not be used
};

inline Kcad::ErrorStatus status(Result result) { return static_cast<Kcad::ErrorStatus>(result); }

//! How an object reaches its place when the drawing is read back.
enum Container : std::uint8_t {
  kInDatabase = 0,   //!< the database's own list (dictionaries, tables, attributes, parts, ...)
  kTableRecord = 1,  //!< a record of the symbol table that owns it
  kBlockEntity = 2,  //!< an entity of the block record that owns it, in the block's order
};

//! One object: its handle, owner, class, the record it filed and the references and lists its
//! record leaves to its owner (extension dictionary, dimension block, attributes). Records are
//! kept encoded (KvgRecordCodec), so that byte comparisons and hand-kept objects need no database.
struct ObjectEntry {
  KcDbHandle handle;
  KcDbHandle owner;
  std::uint8_t container = kInDatabase;
  std::uint8_t filerType = 0;
  std::u16string className;
  KvgBuffer record;
  KvgBuffer side;
};

//! The whole drawing as the body holds it.
struct Drawing {
  std::uint32_t recordVersion = 11;
  KcDbHandle maxHandle;
  KvgBuffer variables;                  //!< the variable table's own fields (a record)
  KvgBuffer variableChain;              //!< every variable by name (an encoded chain)
  std::vector<std::u16string> summary;  //!< title, subject, author, keywords, comments, then pairs
  std::vector<ObjectEntry> objects;
};

}  // namespace Kvg
