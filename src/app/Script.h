#pragma once
// The script language of the headless run mode: one command per line, "#" starts a comment line.
//
//   click X Y | dblclick X Y | rightclick X Y | move X Y   client coordinates of the main window
//   press X Y | release X Y   the left button down, or up, alone
//                     (a client point outside the client area fails the line)
//   screen-click X Y | screen-dblclick X Y | screen-move X Y   screen coordinates
//   key NAME          RETURN, ESCAPE, TAB, SPACE, BACK, DELETE, arrows, F1..F12, a letter or digit;
//                     modifiers joined with "+": ctrl+a, shift+tab, alt+f4
//   type TEXT         one key per character
//   drop PATH...      files and folders dropped onto the main window ("..." quotes a path)
//   wait MS           moves the virtual clock on, firing the timers due on the way
//   snapshot FILE.png | snapshot-screen FILE.png
//   expect-text NAME TEXT      a control's text by its name (MessageBox: the shown box's text)
//   expect-enabled NAME yes|no | expect-checked NAME yes|no
//   expect-pixel X Y RRGGBB    a pixel of the main window's client area, in hexadecimal
//   expect-menu TEXT  the open popup menu's items: "Move|[Size]|-|Close" (disabled in brackets)
//   close             asks the main window to close, as its Close button does
//
// TEXT is the rest of the line, or one "quoted" text (with \" and \\ inside).

#include <string>
#include <vector>

namespace wt {

struct ScriptLine {
  int number = 0;            // 1-based line in the file
  std::string command;       // lower case
  std::vector<std::u16string> words;  // arguments; TEXT commands keep the text as the last word
  int x = 0, y = 0;          // coordinate commands
  long long ms = 0;          // wait
  unsigned color = 0;        // expect-pixel: 0x00BBGGRR
};

// Parses a whole script; false with "LINE: message" in `error` for the first bad line.
bool ParseScript(const std::string& text, std::vector<ScriptLine>* lines, std::string* error);

}  // namespace wt
