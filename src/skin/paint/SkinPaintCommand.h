#pragma once
// "wendtext skin-paint [--skin PATH] [--state N] [--parent COLOR] SECTION WxH OUT.png": paints
// what the section painter paints for one section of a skin (background for the state, the four
// corner images, the border with corner flag 1) over the whole of a new W x H work bitmap at
// offset (0, 0), over a parent that gave no image: its colour COLOR (a colour value as the skin
// files write it, decimal, red in the low byte), or the key colour without --parent. The result
// is written as an 8-bit RGB PNG (the alpha byte dropped).
//
// Exit status: 0 when written; 1 when the skin does not load, the section does not exist or the
// file cannot be written (the error on `err`, no file); 2 for bad usage.

#include <iosfwd>
#include <string>
#include <vector>

namespace wt {

// `args` are the arguments after "skin-paint".
int RunSkinPaint(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace wt
