#pragma once
// Everything the painters compose skinned surfaces with, in one include.

#include "skin/paint/primitives/BitmapError.h"
#include "skin/paint/primitives/ColorAdjust.h"
#include "skin/paint/primitives/ColorMix.h"
#include "skin/paint/primitives/DeviceStrips.h"
#include "skin/paint/primitives/DisabledLook.h"
#include "skin/paint/primitives/KeyedCopy.h"
#include "skin/paint/primitives/MaskedCopy.h"
#include "skin/paint/primitives/ParentBackground.h"
#include "skin/paint/primitives/PixelColor.h"
#include "skin/paint/primitives/PixelWalks.h"
#include "skin/paint/primitives/ResampleBitmap.h"
#include "skin/paint/primitives/TacFast32.h"
#include "skin/paint/primitives/TacFastSum32.h"
