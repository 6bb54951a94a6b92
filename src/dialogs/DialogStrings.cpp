/*
 * Maps each picker string number to its English text; any other number yields an empty string.
 */
#include "dialogs/DialogStrings.h"

namespace wt {

std::u16string LoadDialogString(int id) {
  switch (id) {
    case kStrCreate: return u"Create";
    case kStrSelectDirectory: return u"Select directory";
    case kStrCancel: return u"Cancel";
    case kStrOk: return u"OK";
    case kStrRoot: return u"Root :";
    default: return {};
  }
}

}  // namespace wt
