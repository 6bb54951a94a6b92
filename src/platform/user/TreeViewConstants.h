/*
 * TVITEMW carries item fields in both directions, and its `mask` says which fields hold meaning;
 * TVINSERTSTRUCTW wraps one TVITEMW together with the parent and the insert position. Every
 * notification record begins with an NMHDR, so a WM_NOTIFY handler can read the code before it
 * casts to the larger record. Item handles point to an incomplete type, so callers can hold and
 * compare them but never read through them. The TVI_* positions are small negative numbers cast to
 * that same handle type.
 */
#pragma once
// The numbers and records of the tree-view class "SysTreeView32": styles, messages, item
// fields and states, notifications and the records they carry. Programs written against the
// classic Windows user interface pack and compare these exact values.

#include <cstdint>

#include "platform/user/ControlConstants.h"
#include "platform/user/ImageList.h"

namespace wt {

// The class name that goes to CreateWindowExW to make a tree.
inline constexpr const char16_t* WC_TREEVIEWW = u"SysTreeView32";

// An item of a tree; opaque, valid until the item is deleted.
struct TreeItemTag;
using HTREEITEM = TreeItemTag*;

// TVI_ROOT stands for the hidden root as a parent. TVM_DELETEITEM and TVM_GETNEXTITEM (with
// TVGN_CHILD) also accept it as an item. TVI_FIRST, TVI_LAST and TVI_SORT are only positions for
// hInsertAfter.
inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x10000));
inline const HTREEITEM TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFF));
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFE));
inline const HTREEITEM TVI_SORT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFD));

// ---- Styles ---------------------------------------------------------------------------------------
inline constexpr DWORD TVS_HASBUTTONS = 0x0001;
// Style bits combine with WS_* in the window's GWL_STYLE and are read from there again on each
// use, so a later SetWindowLong takes effect at once.
inline constexpr DWORD TVS_HASLINES = 0x0002;
inline constexpr DWORD TVS_LINESATROOT = 0x0004;
inline constexpr DWORD TVS_EDITLABELS = 0x0008;
inline constexpr DWORD TVS_DISABLEDRAGDROP = 0x0010;
inline constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;
inline constexpr DWORD TVS_RTLREADING = 0x0040;
inline constexpr DWORD TVS_NOTOOLTIPS = 0x0080;
inline constexpr DWORD TVS_CHECKBOXES = 0x0100;
inline constexpr DWORD TVS_TRACKSELECT = 0x0200;
inline constexpr DWORD TVS_SINGLEEXPAND = 0x0400;
inline constexpr DWORD TVS_INFOTIP = 0x0800;
inline constexpr DWORD TVS_FULLROWSELECT = 0x1000;
inline constexpr DWORD TVS_NOSCROLL = 0x2000;
inline constexpr DWORD TVS_NONEVENHEIGHT = 0x4000;
inline constexpr DWORD TVS_NOHSCROLL = 0x8000;

// ---- Messages -------------------------------------------------------------------------------------
inline constexpr UINT TV_FIRST = 0x1100;
// Message numbers are offsets from TV_FIRST, and the gaps between them are numbers this header
// does not define.
inline constexpr UINT TVM_DELETEITEM = TV_FIRST + 1;
inline constexpr UINT TVM_EXPAND = TV_FIRST + 2;
inline constexpr UINT TVM_GETITEMRECT = TV_FIRST + 4;
inline constexpr UINT TVM_GETCOUNT = TV_FIRST + 5;
inline constexpr UINT TVM_GETINDENT = TV_FIRST + 6;
inline constexpr UINT TVM_SETINDENT = TV_FIRST + 7;
inline constexpr UINT TVM_GETIMAGELIST = TV_FIRST + 8;
inline constexpr UINT TVM_SETIMAGELIST = TV_FIRST + 9;
inline constexpr UINT TVM_GETNEXTITEM = TV_FIRST + 10;
inline constexpr UINT TVM_SELECTITEM = TV_FIRST + 11;
inline constexpr UINT TVM_GETEDITCONTROL = TV_FIRST + 15;
inline constexpr UINT TVM_GETVISIBLECOUNT = TV_FIRST + 16;
inline constexpr UINT TVM_HITTEST = TV_FIRST + 17;
inline constexpr UINT TVM_SORTCHILDREN = TV_FIRST + 19;
inline constexpr UINT TVM_ENSUREVISIBLE = TV_FIRST + 20;
inline constexpr UINT TVM_SORTCHILDRENCB = TV_FIRST + 21;
inline constexpr UINT TVM_ENDEDITLABELNOW = TV_FIRST + 22;
inline constexpr UINT TVM_SETITEMHEIGHT = TV_FIRST + 27;
inline constexpr UINT TVM_GETITEMHEIGHT = TV_FIRST + 28;
inline constexpr UINT TVM_SETBKCOLOR = TV_FIRST + 29;
inline constexpr UINT TVM_SETTEXTCOLOR = TV_FIRST + 30;
inline constexpr UINT TVM_GETBKCOLOR = TV_FIRST + 31;
inline constexpr UINT TVM_GETTEXTCOLOR = TV_FIRST + 32;
inline constexpr UINT TVM_GETITEMSTATE = TV_FIRST + 39;
inline constexpr UINT TVM_INSERTITEMW = TV_FIRST + 50;
inline constexpr UINT TVM_GETITEMW = TV_FIRST + 62;
inline constexpr UINT TVM_SETITEMW = TV_FIRST + 63;
inline constexpr UINT TVM_GETISEARCHSTRINGW = TV_FIRST + 64;
inline constexpr UINT TVM_EDITLABELW = TV_FIRST + 65;

// TVM_EXPAND actions.
inline constexpr UINT TVE_COLLAPSE = 0x0001;
inline constexpr UINT TVE_EXPAND = 0x0002;
inline constexpr UINT TVE_TOGGLE = 0x0003;
// The action sits in the low two bits, so TVE_TOGGLE is COLLAPSE | EXPAND. The 0x4000 and 0x8000
// flags sit above the mask and survive `code & TVE_ACTIONMASK` only in the full code.
inline constexpr UINT TVE_ACTIONMASK = 0x0003;
inline constexpr UINT TVE_EXPANDPARTIAL = 0x4000;
inline constexpr UINT TVE_COLLAPSERESET = 0x8000;

// TVM_GETNEXTITEM / TVM_SELECTITEM relations.
inline constexpr UINT TVGN_ROOT = 0x0000;
// These relations are plain values, not flags: only one relation is asked at a time.
inline constexpr UINT TVGN_NEXT = 0x0001;
inline constexpr UINT TVGN_PREVIOUS = 0x0002;
inline constexpr UINT TVGN_PARENT = 0x0003;
inline constexpr UINT TVGN_CHILD = 0x0004;
inline constexpr UINT TVGN_FIRSTVISIBLE = 0x0005;
inline constexpr UINT TVGN_NEXTVISIBLE = 0x0006;
inline constexpr UINT TVGN_PREVIOUSVISIBLE = 0x0007;
inline constexpr UINT TVGN_DROPHILITE = 0x0008;
inline constexpr UINT TVGN_CARET = 0x0009;
inline constexpr UINT TVGN_LASTVISIBLE = 0x000A;

// TVM_SETIMAGELIST / TVM_GETIMAGELIST.
inline constexpr int TVSIL_NORMAL = 0;
// In the control, any wParam other than TVSIL_STATE addresses the normal list.
inline constexpr int TVSIL_STATE = 2;

// ---- Items ----------------------------------------------------------------------------------------
inline constexpr UINT TVIF_TEXT = 0x0001;
// TVIF_* bits go in TVITEMW::mask. A field whose bit is clear is neither read on set nor written
// on get.
inline constexpr UINT TVIF_IMAGE = 0x0002;
inline constexpr UINT TVIF_PARAM = 0x0004;
inline constexpr UINT TVIF_STATE = 0x0008;
inline constexpr UINT TVIF_HANDLE = 0x0010;
inline constexpr UINT TVIF_SELECTEDIMAGE = 0x0020;
inline constexpr UINT TVIF_CHILDREN = 0x0040;
inline constexpr UINT TVIF_INTEGRAL = 0x0080;
inline constexpr UINT TVIF_DI_SETITEM = 0x1000;  // a TVN_GETDISPINFO answer to keep

// Most TVIS_* values are single flags. OVERLAYMASK and STATEIMAGEMASK are each 4-bit index fields.
inline constexpr UINT TVIS_SELECTED = 0x0002;
inline constexpr UINT TVIS_CUT = 0x0004;
inline constexpr UINT TVIS_DROPHILITED = 0x0008;
inline constexpr UINT TVIS_BOLD = 0x0010;
inline constexpr UINT TVIS_EXPANDED = 0x0020;
inline constexpr UINT TVIS_EXPANDEDONCE = 0x0040;
inline constexpr UINT TVIS_EXPANDPARTIAL = 0x0080;
inline constexpr UINT TVIS_OVERLAYMASK = 0x0F00;
inline constexpr UINT TVIS_STATEIMAGEMASK = 0xF000;

// Negative markers that ask the parent for the value instead of storing it.
inline constexpr int I_CHILDRENCALLBACK = -1;
inline constexpr int I_IMAGECALLBACK = -1;
// The pointer value -1 is only compared, never read. The control treats it like "no text" when
// inserting or setting an item.
inline char16_t* const LPSTR_TEXTCALLBACKW = reinterpret_cast<char16_t*>(static_cast<std::intptr_t>(-1));

// Item fields in or out, each valid only when its TVIF_* bit is in `mask`. `state` counts only in
// the bits named by `stateMask`. `pszText` and `cchTextMax` describe a caller's buffer, and
// `cchTextMax` includes the terminator.
struct TVITEMW {
  UINT mask = 0;
  HTREEITEM hItem = nullptr;
  UINT state = 0;
  UINT stateMask = 0;
  char16_t* pszText = nullptr;
  int cchTextMax = 0;
  int iImage = 0;
  int iSelectedImage = 0;
  int cChildren = 0;
  LPARAM lParam = 0;
};

// hParent names the parent item. hInsertAfter names either a sibling or one of TVI_FIRST, TVI_LAST
// or TVI_SORT.
struct TVINSERTSTRUCTW {
  HTREEITEM hParent = nullptr;
  HTREEITEM hInsertAfter = nullptr;
  TVITEMW item;
};

// TVM_HITTEST.
inline constexpr UINT TVHT_NOWHERE = 0x0001;
inline constexpr UINT TVHT_ONITEMICON = 0x0002;
inline constexpr UINT TVHT_ONITEMLABEL = 0x0004;
inline constexpr UINT TVHT_ONITEMINDENT = 0x0008;
inline constexpr UINT TVHT_ONITEMBUTTON = 0x0010;
inline constexpr UINT TVHT_ONITEMRIGHT = 0x0020;
inline constexpr UINT TVHT_ONITEMSTATEICON = 0x0040;
// An item counts as hit on its icon, its label or its state icon. Indent, button and the space to
// the right are left out.
inline constexpr UINT TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;
inline constexpr UINT TVHT_ABOVE = 0x0100;
inline constexpr UINT TVHT_BELOW = 0x0200;
inline constexpr UINT TVHT_TORIGHT = 0x0400;
inline constexpr UINT TVHT_TOLEFT = 0x0800;

// `pt` goes in as client coordinates; `flags` and `hItem` come back.
struct TVHITTESTINFO {
  POINT pt{};
  UINT flags = 0;
  HTREEITEM hItem = nullptr;
};

// TVM_SORTCHILDRENCB: negative when the first item goes first.
using PFNTVCOMPARE = int (*)(LPARAM item1, LPARAM item2, LPARAM sortParam);
// Passed to TVM_SORTCHILDRENCB. The callback receives each item's lParam and `lParam` from here as
// its third argument.
struct TVSORTCB {
  HTREEITEM hParent = nullptr;
  PFNTVCOMPARE lpfnCompare = nullptr;
  LPARAM lParam = 0;
};

// ---- Notifications (WM_NOTIFY) --------------------------------------------------------------------
inline constexpr UINT NM_CLICK = static_cast<UINT>(-2);
inline constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);
inline constexpr UINT NM_RETURN = static_cast<UINT>(-4);
inline constexpr UINT NM_RCLICK = static_cast<UINT>(-5);
inline constexpr UINT NM_SETFOCUS = static_cast<UINT>(-7);
inline constexpr UINT NM_KILLFOCUS = static_cast<UINT>(-8);

// Notification codes count down from -400 as unsigned values, e.g. TVN_SELCHANGINGW is -450.
inline constexpr UINT TVN_FIRST = static_cast<UINT>(-400);
inline constexpr UINT TVN_KEYDOWN = TVN_FIRST - 12;
inline constexpr UINT TVN_SELCHANGINGW = TVN_FIRST - 50;
inline constexpr UINT TVN_SELCHANGEDW = TVN_FIRST - 51;
inline constexpr UINT TVN_GETDISPINFOW = TVN_FIRST - 52;
inline constexpr UINT TVN_SETDISPINFOW = TVN_FIRST - 53;
inline constexpr UINT TVN_ITEMEXPANDINGW = TVN_FIRST - 54;
inline constexpr UINT TVN_ITEMEXPANDEDW = TVN_FIRST - 55;
inline constexpr UINT TVN_DELETEITEMW = TVN_FIRST - 58;
inline constexpr UINT TVN_BEGINLABELEDITW = TVN_FIRST - 59;
inline constexpr UINT TVN_ENDLABELEDITW = TVN_FIRST - 60;

// How a selection changed (NMTREEVIEWW::action of TVN_SELCHANG*).
inline constexpr UINT TVC_UNKNOWN = 0x0000;
inline constexpr UINT TVC_BYMOUSE = 0x0001;
inline constexpr UINT TVC_BYKEYBOARD = 0x0002;

// itemOld and itemNew describe the items before and after a selection change. Deletion and
// expansion fill only the one they concern.
struct NMTREEVIEWW {
  NMHDR hdr;
  UINT action = 0;
  TVITEMW itemOld;
  TVITEMW itemNew;
  POINT ptDrag{};
};

// Carries one item; label-edit notifications use pszText for the text.
struct NMTVDISPINFOW {
  NMHDR hdr;
  TVITEMW item;
};

// Sent before the tree acts on a key; its answer is not consulted.
struct NMTVKEYDOWN {
  NMHDR hdr;
  WORD wVKey = 0;
  UINT flags = 0;
};

}  // namespace wt
