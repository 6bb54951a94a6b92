#pragma once
// Starting the program as a window: the application object, the main window on the taskbar, the
// application title "Wendtext" (it titles the message boxes), then the message loop until the
// window closes.

#include <iosfwd>
#include <string>

namespace wt {

class TForm1;

// Prepares the application and creates the main window on the screen installed now (X11 or
// headless). Returns the window.
TForm1* StartApplication();
// Frees the forms after the loop has ended.
void FinishApplication();

// `wendtext` with no arguments: the window on the X display ($DISPLAY). Returns the exit status;
// 1 with a message on `err` when no display can be opened.
int RunWindowProgram(std::ostream& err);

}  // namespace wt
