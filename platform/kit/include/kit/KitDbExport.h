// Export macro of KvKitDb52, the kit's database library (shared on both builds, like KvKitCore52).
#pragma once

#if defined(KVKITDB_STATIC)
#  define KVKITDB_API
#elif defined(_WIN32)
#  if defined(KVKITDB_EXPORTS)
#    define KVKITDB_API __declspec(dllexport)
#  else
#    define KVKITDB_API __declspec(dllimport)
#  endif
#else
#  define KVKITDB_API __attribute__((visibility("default")))
#endif
