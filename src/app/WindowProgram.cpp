#include "app/WindowProgram.h"

#include <ostream>

#include "app/Main.h"
#include "dialogs/AcProvider.h"
#include "dialogs/SkinWatch.h"
#include "framework/Application.h"
#include "framework/Dialogs.h"
#include "platform/display/x11/X11Screen.h"
#include "skin/common/SkinBroadcast.h"
#include "skin/data/SkinEngineStart.h"
#include "skin/frame/FrameSkinning.h"
#include "skin/frame/SkinProvider.h"

namespace wt {

TForm1* StartApplication() {
  StartSkinEngine();
  InstallFrameworkSkinHost();
  InstallSkinWatch();
  InstallFrameSkinning();
  // Forms the watch dresses later (made before the frame's creation hook saw them) get the same
  // frame provider as those dressed at their creation.
  TacProvider::SetFrameProviderMaker(
      [](TCustomForm* form, TsSkinManager*) -> TComponent* { return new TsSkinProvider(form, /*deferred=*/true); });
  Application->Initialize();
  UsePlatformMessageBoxes();
  Application->SetMainFormOnTaskBar(true);
  Application->SetTitle(u"Wendtext");
  Application->CreateForm<TForm1>(&Form1);
  return Form1;
}

void FinishApplication() {
  Application->DestroyComponents();
  RemoveSkinWatch();
}

int RunWindowProgram(std::ostream& err) {
  X11Screen screen;
  if (!screen.Ok()) {
    err << "wendtext: cannot open the window: " << screen.Error()
        << "\n(the command line works without a display: 'wendtext convert --help')\n";
    return 1;
  }
  StartApplication();
  // A display that goes away (the X server ended) ends the program as closing would, keeping its
  // settings.
  screen.Presenter().SetConnectionLostHandler([] {
    if (!Form1) return;
    try {
      bool canClose = true;
      Form1->FormCloseQuery(Form1, canClose);
    } catch (...) {
    }
  });
  Application->Run();
  screen.Presenter().SetConnectionLostHandler(nullptr);
  FinishApplication();
  return 0;
}

}  // namespace wt
