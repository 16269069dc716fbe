// The process-wide user object, constant-initialised so it exists before any other static code runs.
#include "curves/CUser.h"

namespace {
constinit CUser g_user;
}

CUser::~CUser() = default;

CUser* CUser::instance() { return &g_user; }
