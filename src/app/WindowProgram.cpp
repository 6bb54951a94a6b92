#include "app/WindowProgram.h"

#include <ostream>

#include "app/Main.h"
#include "framework/Application.h"
#include "platform/display/x11/X11Screen.h"
#include "platform/user/MessageBox.h"
#include "platform/user/StandardControls.h"

namespace wt {

TForm1* StartApplication() {
  Application->Initialize();
  Application->SetMessageBoxHandler([](HWND owner, std::u16string_view text, std::u16string_view caption, UINT flags) {
    return MessageBoxW(owner, std::u16string(text).c_str(), std::u16string(caption).c_str(), flags);
  });
  RegisterStandardControls();
  Application->SetMainFormOnTaskBar(true);
  Application->SetTitle(u"Wendtext");
  Application->CreateForm<TForm1>(&Form1);
  return Form1;
}

void FinishApplication() { Application->DestroyComponents(); }

int RunWindowProgram(std::ostream& err) {
  X11Screen screen;
  if (!screen.Ok()) {
    err << "wendtext: cannot open the window: " << screen.Error()
        << "\n(the command line works without a display: 'wendtext convert --help')\n";
    return 1;
  }
  StartApplication();
  Application->Run();
  FinishApplication();
  return 0;
}

}  // namespace wt
