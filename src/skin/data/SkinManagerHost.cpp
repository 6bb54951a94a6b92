/*
 * Keeps the process's installed skin-manager host and falls back to an idle host while none is
 * installed.
 */
#include "skin/data/SkinManagerHost.h"

namespace wt {
namespace {
// Default-constructed host whose methods do nothing, returned whenever no host has been installed.
SkinManagerHost g_idle_host;
SkinManagerHost* g_host = nullptr;
}  // namespace

SkinManagerHost& CurrentSkinManagerHost() { return g_host != nullptr ? *g_host : g_idle_host; }

void SetSkinManagerHost(SkinManagerHost* host) { g_host = host; }

}  // namespace wt
