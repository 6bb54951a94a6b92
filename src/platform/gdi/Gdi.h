#pragma once
// The whole drawing layer in one include: types and handles, rectangles, system colours,
// drawing objects, bitmaps, device contexts, painting, regions, icons, fonts and text.
// Image codecs are separate (ImageCodecs.h).

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/Rect.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/RegionHandles.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
