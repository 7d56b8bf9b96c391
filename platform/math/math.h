#pragma once
// Everything of the maths layer in one include.

#include "platform/math/color.h"
#include "platform/math/mathf.h"
#include "platform/math/matrix.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
