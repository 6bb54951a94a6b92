/*
 * Runs the program on an in-memory display and plays a script as its user. RunHeadless parses the
 * arguments, reads the whole script and checks every line, key names included, before anything
 * starts; it then installs the display on a ScriptPresenter and starts the application. Each time
 * the program goes idle, the presenter calls ScriptRun::Next. Next executes lines until one queues
 * input or starts a wait, so expectation and snapshot lines run back to back. The first failing
 * line prints "FILE:LINE: command: message", ends the application and sets exit status 1.
 */
#include "app/HeadlessRun.h"

#include <cstdio>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/Main.h"
#include "app/Script.h"
#include "app/ScriptPresenter.h"
#include "app/WindowProgram.h"
#include "framework/Application.h"
#include "framework/StdCtrls.h"
#include "platform/display/Compositor.h"
#include "platform/display/Display.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/gdi/Rect.h"
#include "platform/kernel/Paths.h"
#include "platform/kernel/Unicode.h"
#include "platform/user/Menu.h"
#include "platform/user/MessageBox.h"
#include "platform/user/User.h"

namespace wt {

namespace {

// The parsed command line; script stays empty unless --script gives it, and screen keeps its
// defaults unless --screen parses.
struct HeadlessArguments {
  std::string script;
  std::string config;
  HeadlessOptions screen;
};

// Accepts "WxH" with x or X, for example "1280x800"; spaces around the numbers pass because >>
// skips them, but any trailing text fails. On failure the options are left untouched.
bool ParseScreenSize(const std::string& text, HeadlessOptions* options) {
  int w = 0, h = 0;
  char x = 0, extra = 0;
  std::istringstream in(text);
  if (!(in >> w >> x >> h) || (x != 'x' && x != 'X') || (in >> extra)) return false;
  // Width must lie in 320..8192 and height in 200..8192, so "300x800" is rejected.
  if (w < 320 || h < 200 || w > 8192 || h > 8192) return false;
  options->width = w;
  options->height = h;
  return true;
}

// Key names of the `key` command: virtual key and the character the key types.
struct KeyName {
  const char* name;
  UINT vk;
  char16_t ch;
};
// Names are all lower case because ParseKey lowers its input first; a zero character means the key
// types nothing.
constexpr KeyName kKeys[] = {
    {"return", VK_RETURN, u'\r'}, {"enter", VK_RETURN, u'\r'}, {"escape", VK_ESCAPE, 0x1B},
    {"esc", VK_ESCAPE, 0x1B},     {"tab", VK_TAB, u'\t'},      {"space", VK_SPACE, u' '},
    {"back", VK_BACK, 0x08},      {"backspace", VK_BACK, 0x08}, {"delete", VK_DELETE, 0},
    {"del", VK_DELETE, 0},        {"insert", VK_INSERT, 0},    {"home", VK_HOME, 0},
    {"end", VK_END, 0},           {"left", VK_LEFT, 0},        {"right", VK_RIGHT, 0},
    {"up", VK_UP, 0},             {"down", VK_DOWN, 0},        {"prior", VK_PRIOR, 0},
    {"pageup", VK_PRIOR, 0},      {"next", VK_NEXT, 0},        {"pagedown", VK_NEXT, 0},
    {"apps", VK_APPS, 0},
};

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// "ctrl+shift+a" into modifier keys and the key; false for an unknown name.
bool ParseKey(const std::string& key_name, std::vector<UINT>* modifiers, UINT* vk, char16_t* ch) {
  // Lowering first makes "Ctrl+Shift+A" and "ctrl+shift+a" the same; modifiers pushed before a
  // later failure are left for the caller to discard.
  std::string s = Lower(key_name);
  size_t plus;
  bool shift = false, ctrl_or_alt = false;
  // Each prefix up to a "+" must be a modifier; the loop stops when "+" is the last character, so
  // "ctrl++" leaves "+" as the key name, which no branch accepts.
  while ((plus = s.find('+')) != std::string::npos && plus + 1 < s.size()) {
    std::string m = s.substr(0, plus);
    s = s.substr(plus + 1);
    if (m == "ctrl" || m == "control") modifiers->push_back(VK_CONTROL), ctrl_or_alt = true;
    else if (m == "alt") modifiers->push_back(VK_MENU), ctrl_or_alt = true;
    else if (m == "shift") modifiers->push_back(VK_SHIFT), shift = true;
    else return false;
  }
  *ch = 0;
  // A single letter or digit is its own virtual key in upper case, for example "shift+a" gives vk
  // 'A' and character 'A', and plain "a" gives character 'a'.
  if (s.size() == 1 && std::isalnum(static_cast<unsigned char>(s[0]))) {
    *vk = static_cast<UINT>(std::toupper(static_cast<unsigned char>(s[0])));
    // With ctrl or alt held no character is typed; shift upper-cases letters only, so "shift+1"
    // still types '1'.
    if (!ctrl_or_alt) *ch = static_cast<char16_t>(shift && std::isalpha(static_cast<unsigned char>(s[0])) ? *vk : s[0]);
    return true;
  }
  // Function keys: the number after "f" must be 1..12, and "f12" maps to VK_F1 + 11. Like ctrl and
  // alt, they type no character, because *ch stays 0.
  if (s.size() >= 2 && s[0] == 'f' && std::isdigit(static_cast<unsigned char>(s[1]))) {
    int n = std::atoi(s.c_str() + 1);
    if (n < 1 || n > 12) return false;
    *vk = static_cast<UINT>(VK_F1 + n - 1);
    return true;
  }
  for (const KeyName& k : kKeys) {
    if (s == k.name) {
      *vk = k.vk;
      if (!ctrl_or_alt) *ch = k.ch;
      return true;
    }
  }
  return false;
}

// The virtual key that types a character (letters and digits as such, others "processed").
UINT KeyForCharacter(char16_t c) {
  // Lower-case letters share the virtual key of their capital; the character itself travels with
  // the key-down queued by the `type` command.
  if (c >= u'a' && c <= u'z') return static_cast<UINT>(c - u'a' + 'A');
  if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) return c;
  if (c == u' ') return VK_SPACE;
  if (c == u'\r' || c == u'\n') return VK_RETURN;
  if (c == u'\t') return VK_TAB;
  // Every other character gets one shared fallback key code; only the character queued with it
  // tells them apart.
  return 0xE5;
}

// The text of the message box on top (the first visible one in z-order), empty when none.
std::u16string ShownMessageBox(bool caption) {
  struct Search {
    HWND box = nullptr;
  } search;
  // EnumWindows visits top-level windows from the top of the z-order down, so returning FALSE at
  // the first match keeps the topmost box.
  EnumWindows(
      [](HWND h, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        // A box is recognised as a visible dialog-class window that has the message-box text
        // child, so other dialogs such as a folder picker are skipped.
        if (IsWindowVisible(h) && GetClassNameString(h) == u"#32770" && GetDlgItem(h, kMessageBoxTextId)) {
          s->box = h;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  if (!search.box) return {};
  // The caption is the box's own window text; otherwise the text comes from its text child.
  return caption ? GetWindowTextString(search.box) : GetWindowTextString(GetDlgItem(search.box, kMessageBoxTextId));
}

// The popup menu open on the screen as "Item|[Disabled]|-|Item": labels without the "&" of
// their mnemonic and without their shortcut text. Empty when no menu is open.
std::u16string ShownMenuText(bool* open) {
  HWND root = nullptr;
  // This callback never stops early, so root ends as the last visible menu window the enumeration
  // reaches.
  EnumWindows(
      [](HWND h, LPARAM p) -> BOOL {
        // Submenus lie above the menu that opened them: the last one found is the root.
        if (IsWindowVisible(h) && GetClassNameString(h) == u"#32768") *reinterpret_cast<HWND*>(p) = h;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&root));
  *open = false;
  // MN_GETHMENU asks the menu window for its menu; a null answer reports the menu as not open.
  HMENU menu = root ? reinterpret_cast<HMENU>(SendMessageW(root, MN_GETHMENU, 0, 0)) : nullptr;
  if (!menu) return {};
  *open = true;
  std::u16string text;
  for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
    if (i > 0) text += u'|';
    MENUITEMINFOW info{};
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
    // The zeroed buffer leaves an empty label if the item query fails; cch 511 keeps room for the
    // terminating zero.
    char16_t buffer[512] = {};
    info.dwTypeData = buffer;
    info.cch = 511;
    GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
    if (info.fType & MFT_SEPARATOR) {
      text += u'-';
      continue;
    }
    std::u16string label;
    // The label stops at the first tab, where the shortcut text begins, so "&Close\tAlt+F4"
    // becomes "Close".
    for (const char16_t* c = buffer; *c && *c != u'\t'; ++c) {
      // An "&" skips to the next character, so "&Move" gives "Move" and "&&" gives one "&"; an "&"
      // at the very end is kept.
      if (*c == u'&' && c[1] != 0) ++c;  // "&&" shows one "&"
      label += *c;
    }
    text += (info.fState & MFS_DISABLED) ? u"[" + label + u"]" : label;
  }
  return text;
}

// The main window as the user sees it: the window itself with the windows that hug it (the
// skinned frame's border window with its shadow, a caption-button glow), laid over nothing:
// straight alpha, transparent around them.
PixelBitmap MainWindowPicture(HWND main) {
  // Layers arrive bottom first and keep that order, so later ones are composited over earlier
  // ones.
  std::vector<SurfaceLayer> layers;
  RECT box{};
  for (const SurfaceLayer& layer : GetSurfaceLayers()) {  // bottom first
    // A layer hugs the window when main owns it, it does not activate or lets clicks through, and
    // it has per-pixel alpha.
    const bool hugging = layer.owner == main && (layer.noActivate || layer.clickThrough) && layer.perPixelAlpha;
    if (layer.window != main && !hugging) continue;
    layers.push_back(layer);
    // box starts empty, and UnionRect ignores an empty rectangle, so box grows to the union of the
    // kept layers' bounds.
    UnionRect(&box, &box, &layer.bounds);
  }
  PixelBitmap out(box.right - box.left, box.bottom - box.top);
  for (const SurfaceLayer& layer : layers) {
    const PixelBitmap part = RenderLayer(layer);
    const int dx = layer.bounds.left - box.left, dy = layer.bounds.top - box.top;
    for (int y = 0; y < part.Height(); ++y) {
      for (int x = 0; x < part.Width(); ++x) {
        // Pixels are BGRA with alpha in the top byte; a fully transparent source pixel leaves the
        // destination as it is.
        const std::uint32_t s = part.Row32(y)[x], sa = s >> 24;
        if (sa == 0) continue;
        std::uint32_t& d = out.Row32(y + dy)[x + dx];
        const std::uint32_t da = d >> 24;
        // Straight-alpha "over": a = sa + da (1 - sa), colour weighted by each side's share.
        const std::uint32_t a = sa + (da * (255 - sa) + 127) / 255;
        std::uint32_t pixel = a << 24;
        for (int shift = 0; shift < 24; shift += 8) {
          const std::uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
          // Colour is weighted by sa*255 for the source and da*(255-sa) for the destination, then
          // rounded. For example, red at alpha 128 over opaque blue gives alpha 255, red 128 and
          // blue 127. Dividing is safe because a is at least sa, which is never zero here.
          const std::uint32_t c = (sc * sa * 255 + dc * da * (255 - sa) + a * 255 / 2) / (a * 255);
          pixel |= std::min<std::uint32_t>(c, 255) << shift;
        }
        d = pixel;
      }
    }
  }
  return out;
}

// Plays a script as the user of the program: one line each time the program waits for input.
class ScriptRun {
 public:
  ScriptRun(std::vector<ScriptLine> lines, std::string name, ScriptPresenter& presenter, std::ostream& err)
      : lines_(std::move(lines)), name_(std::move(name)), presenter_(presenter), err_(err) {}

  // The program waits: run lines until one gives it something to do.
  bool Next() {
    // Returns true when a line queued input or a wait, or when the script has just run out.
    // Returns false once the run has ended, which a failing line does.
    while (!ended_) {
      if (next_ >= lines_.size()) {
        End();
        return true;
      }
      const ScriptLine& line = lines_[next_++];
      if (Execute(line)) return true;
    }
    return false;
  }

  // After the loop: a script that still had lines when the window went failed too.
  int ExitStatus() {
    // Called after the application loop returns; if the window closed while lines remained, the
    // next unrun line is blamed.
    if (!failed_ && !ended_ && next_ < lines_.size())
      Fail(lines_[next_], "the main window has closed; this line cannot run");
    return failed_ ? 1 : 0;
  }

 private:
  void Fail(const ScriptLine& line, const std::string& message) {
    // The message reads "script:number: command: message", the form that the exit-status text
    // promises.
    err_ << name_ << ':' << line.number << ": " << line.command << ": " << message << '\n';
    err_.flush();
    failed_ = true;
    End();
  }

  // Ends the program as a killed process would: no close request, no settings written.
  void End() {
    // Ending twice does nothing, because a failure calls End and the script's end would call it
    // again.
    if (ended_) return;
    ended_ = true;
    // A folder walk pumps messages from inside Start, so the finder is told to stop before its
    // next entry; otherwise the walk would carry on after Terminate.
    if (Form1) Form1->FileFinder->Stop();
    Application->Terminate();
  }

  bool NeedWindow(const ScriptLine& line) {
    // Form1 is reset to null when the form is destroyed, so a closed window fails the line rather
    // than being used.
    if (Form1 && Form1->HandleAllocated()) return true;
    Fail(line, "the main window is gone");
    return false;
  }

  POINT ScreenPoint(const ScriptLine& line) {
    // Only screen-* commands take raw screen coordinates; every other command, press and release
    // included, is converted from client coordinates.
    if (line.command.starts_with("screen-")) return POINT{line.x, line.y};
    return Form1->ClientToScreen(POINT{line.x, line.y});
  }

  // A control of the main window, else of the form in front (a dialog such as the folder picker).
  TControl* Named(const std::u16string& name) {
    // The main form is searched first, then the active form, so a dialog control hides nothing of
    // the main window's. Components that are not controls give null from the cast and are skipped.
    for (TCustomForm* form : {static_cast<TCustomForm*>(Form1), Application->ActiveForm()}) {
      if (!form) continue;
      if (AsciiEqualNoCase(name, form->Name())) return form;
      if (auto* control = dynamic_cast<TControl*>(form->FindComponent(name))) return control;
    }
    return nullptr;
  }

  static bool AsciiEqualNoCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      // Only A..Z are folded, so "messagebox" matches "MessageBox" but non-ASCII letters must
      // match exactly.
      auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
      if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
  }

  static std::string Quoted(std::u16string_view text) {
    std::string quoted(1, '"');
    quoted += Utf16ToUtf8(text);
    quoted += '"';
    return quoted;
  }

  // The line's point lies in the main window's client area (else the line fails).
  bool InClientArea(const ScriptLine& line) {
    if (!NeedWindow(line)) return false;
    RECT client = Form1->ClientRect();
    // The range is half-open: with a 395x96 client area, (394,95) passes and (395,0) fails.
    if (line.x >= 0 && line.y >= 0 && line.x < client.right && line.y < client.bottom) return true;
    Fail(line, "(" + std::to_string(line.x) + "," + std::to_string(line.y) + ") is outside the client area (" +
                   std::to_string(client.right) + "x" + std::to_string(client.bottom) + ")");
    return false;
  }

  // A pixel of the main window's client area as the window shows it now.
  void ExpectPixel(const ScriptLine& line) {
    if (!InClientArea(line)) return;
    SurfaceLayer layer;
    if (!GetSurfaceLayer(Form1->Handle(), &layer)) {
      Fail(line, "the main window is not shown");
      return;
    }
    PixelBitmap shown = RenderLayer(layer);
    POINT at = Form1->ClientToScreen(POINT{line.x, line.y});
    // The client point goes to screen coordinates, then becomes relative to the layer's top-left
    // corner to index the rendered bitmap.
    const int wx = at.x - layer.bounds.left, wy = at.y - layer.bounds.top;
    const std::uint32_t bgra = shown.Row32(wy)[wx];
    auto hex = [](unsigned r, unsigned g, unsigned b) {
      char text[8];
      std::snprintf(text, sizeof text, "%02X%02X%02X", r & 0xFF, g & 0xFF, b & 0xFF);
      return std::string(text);
    };
    std::string found = hex(bgra >> 16, bgra >> 8, bgra);
    // The line's colour keeps red in its low byte and blue in bits 16..23, the reverse of the
    // bitmap, which keeps red in bits 16..23. Both are printed as RRGGBB and compared as text, so
    // alpha is ignored.
    std::string expected = hex(line.color, line.color >> 8, line.color >> 16);
    if (found != expected)
      Fail(line, "(" + std::to_string(line.x) + "," + std::to_string(line.y) + "): expected " + expected +
                     ", found " + found);
  }

  // True when the line gave the program input (or started a wait); false to go on at once.
  bool Execute(const ScriptLine& line) {
    const std::string& c = line.command;
    // press and release queue a single button transition after moving the pointer, so a drag is
    // press, move, release.
    if (c == "press" || c == "release") {
      if (!InClientArea(line)) return false;
      POINT p = ScreenPoint(line);
      QueueMouseMove(p);
      QueueMouseButton(MouseButton::Left, c == "press", p);
      return true;
    }
    if (c == "click" || c == "dblclick" || c == "rightclick" || c == "move" || c == "screen-click" ||
        c == "screen-dblclick" || c == "screen-move") {
      if (!c.starts_with("screen-") && !InClientArea(line)) return false;
      POINT p = ScreenPoint(line);
      QueueMouseMove(p);
      MouseButton button = c == "rightclick" ? MouseButton::Right : MouseButton::Left;
      // "move" queues no click and "dblclick" queues two down/up pairs; screen-dblclick ends the
      // same way, so it also gets two.
      int clicks = c.ends_with("move") ? 0 : c.ends_with("dblclick") ? 2 : 1;
      for (int i = 0; i < clicks; ++i) {
        QueueMouseButton(button, true, p);
        QueueMouseButton(button, false, p);
      }
      return true;
    }
    if (c == "key") {
      std::vector<UINT> modifiers;
      UINT vk = 0;
      char16_t ch = 0;
      // Key names were already checked before the run began, so this failure is only a guard.
      if (!ParseKey(Utf16ToUtf8(line.words[0]), &modifiers, &vk, &ch)) {
        Fail(line, "unknown key name '" + Utf16ToUtf8(line.words[0]) + "'");
        return false;
      }
      // Modifiers go down in the written order and come up in reverse, around one press of the
      // key.
      for (UINT m : modifiers) QueueKey(m, true, 0);
      QueueKey(vk, true, ch);
      QueueKey(vk, false, 0);
      for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) QueueKey(*m, false, 0);
      return true;
    }
    if (c == "type") {
      for (char16_t ch : line.words[0]) {
        UINT vk = KeyForCharacter(ch);
        // A newline is sent as a carriage return, matching what the Return key types.
        QueueKey(vk, true, ch == u'\n' ? u'\r' : ch);
        QueueKey(vk, false, 0);
      }
      // Empty text queues nothing, so the next line runs at once.
      return !line.words[0].empty();
    }
    if (c == "drop") {
      if (!NeedWindow(line)) return false;
      std::vector<std::u16string> paths;
      // Relative paths are made absolute before the drop.
      for (const auto& p : line.words) paths.push_back(FullPathName(p));
      RECT client = Form1->ClientRect();
      // Files are dropped on the centre of the client area.
      POINT centre = Form1->ClientToScreen(POINT{client.right / 2, client.bottom / 2});
      if (!QueueFileDrop(centre, paths)) {
        Fail(line, "nothing at the main window takes dropped files");
        return false;
      }
      return true;
    }
    if (c == "wait") {
      // The wait is measured on the presenter's clock from now, so "wait 500" moves it on by 500
      // ms.
      presenter_.WaitUntil(presenter_.NowMs() + line.ms);
      return true;
    }
    if (c == "snapshot" || c == "snapshot-screen") {
      std::u16string path = FullPathName(line.words[0]);
      std::u16string problem;
      // snapshot keeps the main window's alpha, with transparency around it; snapshot-screen saves
      // the whole screen opaque.
      if (c == "snapshot") {
        if (!NeedWindow(line)) return false;
        SurfaceLayer layer;
        if (!GetSurfaceLayer(Form1->Handle(), &layer)) {
          Fail(line, "the main window is not shown");
          return false;
        }
        problem = SavePngFile(MainWindowPicture(Form1->Handle()), path, PngAlpha::Keep);
      } else {
        problem = SavePngFile(presenter_.Inner().Screen(), path, PngAlpha::Opaque);
      }
      if (!problem.empty()) Fail(line, Utf16ToUtf8(problem));
      // Snapshots give the program no input, so the next line runs in the same idle turn.
      return false;
    }
    if (c == "expect-pixel") {
      ExpectPixel(line);
      return false;
    }
    if (c == "expect-text") {
      const std::u16string& name = line.words[0];
      const std::u16string& expected = line.words[1];
      std::u16string actual;
      if (AsciiEqualNoCase(name, u"MessageBox") || AsciiEqualNoCase(name, u"MessageBoxTitle")) {
        // "MessageBoxTitle" is longer than ten characters and selects the caption; "MessageBox"
        // selects the text. With no box shown the actual text is empty.
        actual = ShownMessageBox(name.size() > 10);
      } else if (TControl* control = Named(name)) {
        actual = control->Text();
      } else {
        Fail(line, "no control named " + Utf16ToUtf8(name));
        return false;
      }
      if (actual != expected)
        Fail(line, Utf16ToUtf8(name) + ": expected " + Quoted(expected) + ", found " + Quoted(actual));
      return false;
    }
    if (c == "expect-enabled" || c == "expect-checked") {
      TControl* control = Named(line.words[0]);
      if (!control) {
        Fail(line, "no control named " + Utf16ToUtf8(line.words[0]));
        return false;
      }
      // Only the exact word "yes" means true; any other word expects false.
      bool expected = line.words[1] == u"yes";
      bool actual = control->Enabled();
      // expect-checked replaces the enabled state with the check mark, and fails for a control
      // that is not a check box.
      if (c == "expect-checked") {
        auto* box = dynamic_cast<TCustomCheckBox*>(control);
        if (!box) {
          Fail(line, Utf16ToUtf8(line.words[0]) + " is not a check box");
          return false;
        }
        actual = box->Checked();
      }
      if (actual != expected)
        Fail(line, Utf16ToUtf8(line.words[0]) + ": expected " + (expected ? "yes" : "no") + ", found " +
                       (actual ? "yes" : "no"));
      return false;
    }
    if (c == "expect-menu") {
      bool open = false;
      std::u16string actual = ShownMenuText(&open);
      // An open menu whose items differ fails with both texts quoted; no open menu fails on its
      // own.
      if (!open) Fail(line, "no menu is open");
      else if (actual != line.words[0])
        Fail(line, "expected " + Quoted(line.words[0]) + ", found " + Quoted(actual));
      return false;
    }
    if (c == "close") {
      if (!NeedWindow(line)) return false;
      // Unlike End, this sends a close request, so the form's close handler runs and writes the
      // settings.
      QueueCloseRequest(Form1->Handle());
      return true;
    }
    Fail(line, "unknown command");
    return false;
  }

  std::vector<ScriptLine> lines_;
  std::string name_;
  ScriptPresenter& presenter_;
  std::ostream& err_;
  // Index of the next line to run; it moves past a line before the line executes.
  size_t next_ = 0;
  bool ended_ = false;
  bool failed_ = false;
};

}  // namespace

void PrintHeadlessUsage(std::ostream& out) {
  out << "Usage: wendtext --headless --script FILE [--screen WxH] [--config FILE]\n\n"
         "Runs the window on an in-memory screen (1920x1080 unless --screen says otherwise) and plays\n"
         "FILE as its user, one command per line ('#' starts a comment):\n"
         "  click X Y, dblclick X Y, rightclick X Y, move X Y   client coordinates of the main window\n"
         "  screen-click X Y, screen-dblclick X Y, screen-move X Y   screen coordinates\n"
         "  key NAME        RETURN, ESCAPE, TAB, SPACE, BACK, DELETE, arrows, F1..F12, letters;\n"
         "                  with modifiers: ctrl+a, shift+tab, alt+f4\n"
         "  type TEXT       types the text\n"
         "  drop PATH...    drops files and folders onto the main window (\"...\" quotes a path)\n"
         "  wait MS         moves the virtual clock on\n"
         "  snapshot FILE.png, snapshot-screen FILE.png\n"
         "  expect-text NAME TEXT   a control's text (NAME MessageBox: the text of the shown box)\n"
         "  expect-enabled NAME yes|no, expect-checked NAME yes|no\n"
         "  expect-pixel X Y RRGGBB   a pixel of the main window's client area\n"
         "  expect-menu TEXT  the open popup menu's items, \"Move|[Size]|-|Close\" (disabled in brackets)\n"
         "  close           asks the main window to close (the settings are written)\n\n"
         "--config FILE uses FILE for the settings instead of config.ini beside the program.\n"
         "Exit status: 0 when every line ran and held, 1 naming the line that failed, 2 for bad usage\n"
         "(a script line that cannot be parsed is bad usage: nothing runs).\n";
}

int RunHeadless(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  HeadlessArguments a;
  // Options may come in any order, and a repeated option keeps the last value.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Consumes the following argument as the value by advancing i; it fails when the option is the
    // last argument.
    auto value = [&](std::string* into) {
      if (i + 1 >= args.size()) return false;
      *into = args[++i];
      return true;
    };
    std::string size;
    // "--headless" is skipped wherever it appears, since the caller passes it first.
    if (arg == "--headless") continue;
    // Help goes to standard output with status 0, even after other arguments.
    if (arg == "--help" || arg == "-h") {
      PrintHeadlessUsage(out);
      return 0;
    }
    // Any argument other than the three options fails, and so does an option without a value or
    // with an unparsable size.
    bool ok = arg == "--script"   ? value(&a.script)
              : arg == "--config" ? value(&a.config)
              : arg == "--screen" ? value(&size) && ParseScreenSize(size, &a.screen)
                                  : false;
    if (!ok) {
      err << "wendtext: " << (arg == "--screen" ? "--screen needs a size such as 1280x800" : "bad argument '" + arg + "'")
          << "\n\n";
      PrintHeadlessUsage(err);
      return 2;
    }
  }
  if (a.script.empty()) {
    err << "wendtext: --headless needs --script FILE\n\n";
    PrintHeadlessUsage(err);
    return 2;
  }
  // The file is read in binary and whole, so ParseScript sees the exact bytes.
  std::ifstream in(a.script, std::ios::binary);
  if (!in) {
    err << "wendtext: cannot read the script " << a.script << '\n';
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<ScriptLine> lines;
  std::string problem;
  // The whole script is checked before its first line runs: a bad line changes nothing.
  if (!ParseScript(text.str(), &lines, &problem)) {
    err << a.script << ':' << problem << '\n';
    return 2;
  }
  // Unknown key names are caught here as bad usage (status 2) rather than as a failure halfway
  // through the run.
  for (const ScriptLine& line : lines) {
    std::vector<UINT> modifiers;
    UINT vk = 0;
    char16_t ch = 0;
    if (line.command == "key" && !ParseKey(Utf16ToUtf8(line.words[0]), &modifiers, &vk, &ch)) {
      err << a.script << ':' << line.number << ": key: unknown key name '" << Utf16ToUtf8(line.words[0]) << "'\n";
      return 2;
    }
  }

  // The settings path must be set before the application starts, because the form reads the
  // settings when it is created.
  if (!a.config.empty()) TForm1::SetSettingsFile(FullPathName(PathFromNative(a.config)));
  ScriptPresenter presenter(a.screen);
  Display display(presenter);
  display.Install();
  ScriptRun run(std::move(lines), a.script, presenter, err);
  // The idle hook drives the whole script; run lives on this stack, so the hook must be cleared
  // before returning.
  presenter.OnIdle = [&run] { return run.Next(); };
  StartApplication();
  Application->Run();
  // The status is taken before teardown, while the run still knows which lines remain.
  int status = run.ExitStatus();
  // Cleared before the application finishes, so teardown idling plays no more lines.
  presenter.OnIdle = nullptr;
  FinishApplication();
  DestroyAllWindows();
  // Messages left after the windows are destroyed are drained before the display they were posted
  // to goes away.
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
  }
  display.Uninstall();
  return status;
}

}  // namespace wt
