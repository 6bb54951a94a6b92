#pragma once
// Puts the frame layer into the skin engine: the shadow templates are rebuilt after every skin
// load, and forms whose windows are created while the default manager's creation hook is in
// place get a frame provider (srStdForms; srStdDialogs for message forms), unless they carry the
// engine's own tag or already have one.

namespace wt {

void InstallFrameSkinning();

}  // namespace wt
