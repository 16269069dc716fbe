// Root of every curve-library object.
#include "curves/CGeoObject.h"

CGeoObject::~CGeoObject() = default;
