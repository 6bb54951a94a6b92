/*
 * TGraphic's shared behaviour: a transparency change raises OnChange only when the value actually
 * changes, and resource loading reads through a stream.
 */
#include "framework/Graphic.h"

#include "framework/Stream.h"

namespace wt {

void TGraphic::SetTransparent(bool on) {
  if (on == transparent_) return;
  transparent_ = on;
  Changed();
}

void TGraphic::LoadFromResourceName(std::u16string_view name) {
  TResourceStream stream(name);
  LoadFromStream(stream);
}

}  // namespace wt
