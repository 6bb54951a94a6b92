// The CBT hook chain.

#include <algorithm>
#include <vector>

#include "platform/user/Hook.h"
#include "platform/user/UserConstants.h"

namespace wt {

namespace {

// An unhooked entry is only flagged `removed` and stays in place until Compact runs outside any
// chain call, so indices held by a running CallFrom keep naming the same hooks.
struct HookEntry {
  HHOOK handle;
  HOOKPROC proc;
  bool removed = false;
};

std::vector<HookEntry>& Chain() {  // newest first
  static auto* chain = new std::vector<HookEntry>;
  return *chain;
}

std::uintptr_t nextHook = 0x5000;
int running = 0;  // hooks are only erased when no chain call is under way

void Compact() {
  if (running) return;
  auto& c = Chain();
  c.erase(std::remove_if(c.begin(), c.end(), [](const HookEntry& e) { return e.removed; }), c.end());
}

// Calls only the first live hook at or after `start`; that hook reaches the rest through
// CallNextHookEx. Returns 0 when none is left.
LRESULT CallFrom(size_t start, int code, WPARAM wParam, LPARAM lParam) {
  auto& c = Chain();
  for (size_t i = start; i < c.size(); ++i) {
    if (c[i].removed) continue;
    ++running;
    HOOKPROC proc = c[i].proc;
    LRESULT r = proc(code, wParam, lParam);
    --running;
    Compact();
    return r;
  }
  return 0;
}

}  // namespace

HHOOK SetWindowsHookExW(int kind, HOOKPROC proc, HINSTANCE, DWORD) {
  if (kind != WH_CBT || !proc) return nullptr;
  // Handles are counter values 4 apart, the first being 0x5004.
  HHOOK h = reinterpret_cast<HHOOK>(nextHook += 4);
  Chain().insert(Chain().begin(), HookEntry{h, proc});
  return h;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  for (HookEntry& e : Chain()) {
    if (e.handle == hook && !e.removed) {
      e.removed = true;
      Compact();
      return TRUE;
    }
  }
  return FALSE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  auto& c = Chain();
  for (size_t i = 0; i < c.size(); ++i) {
    // The entry is found even when flagged removed, so a hook that unhooked itself can still pass
    // the call on; an unknown handle gives 0.
    if (c[i].handle == hook) return CallFrom(i + 1, code, wParam, lParam);
  }
  return 0;
}

namespace detail {
LRESULT CallCbtHooks(int code, WPARAM wParam, LPARAM lParam) {
  return CallFrom(0, code, wParam, lParam);
}
}  // namespace detail

}  // namespace wt
