#pragma once
// The whole window system in one include.

#include "platform/user/Cursor.h"
#include "platform/user/DefWindowProc.h"
#include "platform/user/DragDrop.h"
#include "platform/user/Hook.h"
#include "platform/user/HostInput.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Timer.h"
#include "platform/user/UserConstants.h"
#include "platform/user/UserTypes.h"
#include "platform/user/Window.h"
#include "platform/user/WindowHost.h"
#include "platform/user/WindowPos.h"
